"""The table of scenes: each picture's name, the section whose frame it stands in, the text it
is drawn for, and the function that composes its window."""

from frame import Palette, screen
from parts import Scene
from svg import document
import foregrounds
import headings

MARK = "Drawn by tools/pictures/draw.py"
SCENES = {}

PALETTES = {
    "rah": Palette("#12324a", "#0b1d2e", "#2bb3a8", "#15374a", "#c8a46a"),
    "emamorvan": Palette("#12324a", "#0b1d2e", "#2bb3a8", "#14303f", "#d9a441"),
    "tal": Palette("#123047", "#0b1c2b", "#2bb3a8", "#1a3440", "#b38f5c"),
    "margad": Palette("#113446", "#0a1c2a", "#2bb3a8", "#10302e", "#2bb3a8"),
    "hazrattiral": Palette("#0d2232", "#06111b", "#d9a441", "#0c1c26", "#d9a441"),
}


def scene(name, section, text, sky, horizon=560):
    """Registers the decorated function as the scene `name`: it receives a `Scene` with the sky
    `sky` already drawn and adds its parts."""

    def register(compose):
        if name in SCENES:
            raise ValueError(f"two scenes are called {name}")
        SCENES[name] = (section, text, sky, horizon, compose)
        return compose

    return register


def render(name):
    section, text, sky, horizon, compose = SCENES[name]
    window = Scene(sky, horizon)
    compose(window)
    defs, body = screen(PALETTES[section], (window.defs, window.shapes), foregrounds.FOREGROUNDS[section](name),
                        headings.rule_for(text))
    note = (
        f"{MARK} from the scene \"{name}\" (tools/pictures/scenes/{section}.py), "
        f"for the text {text}; edit the scene, not this file."
    )
    return document(1280, 800, defs, body, note)
