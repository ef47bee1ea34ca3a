"""A small writer of pretty-printed SVG: one element a line, children indented, numbers rounded.

Parts build trees of `El` and the writer prints them the same way every time, so that a change
to one part shows as a change to the lines it draws.
"""

from xml.sax.saxutils import quoteattr


def num(value):
    """A coordinate as the pictures write it: at most one decimal, no trailing zero."""
    text = f"{value:.1f}"
    if text.endswith(".0"):
        text = text[:-2]
    return "0" if text == "-0" else text


class El:
    def __init__(self, tag, children=(), **attributes):
        self.tag = tag
        self.attributes = {key.rstrip("_").replace("_", "-"): value for key, value in attributes.items()}
        self.children = [child for child in children if child is not None]

    def write(self, lines, depth):
        pad = "  " * depth
        attributes = "".join(
            f" {'xlink:href' if key == 'href' else key}={quoteattr(str(value))}"
            for key, value in self.attributes.items()
            if value is not None
        )
        if not self.children:
            lines.append(f"{pad}<{self.tag}{attributes}/>")
            return
        lines.append(f"{pad}<{self.tag}{attributes}>")
        for child in self.children:
            child.write(lines, depth + 1)
        lines.append(f"{pad}</{self.tag}>")


class Comment:
    def __init__(self, text):
        self.text = text

    def write(self, lines, depth):
        lines.append("  " * depth + f"<!-- {self.text} -->")


def g(name, *children, **attributes):
    """A named group: its id says what it draws."""
    return El("g", children, id=name, **attributes)


def path(d, fill, **attributes):
    return El("path", fill=fill, d=d, **attributes)


def document(width, height, defs, body, note):
    root = El(
        "svg",
        [Comment(note), El("defs", defs)] + body,
        xmlns="http://www.w3.org/2000/svg",
        xmlns__xlink="http://www.w3.org/1999/xlink",
        width=width,
        height=height,
        viewBox=f"0 0 {width} {height}",
    )
    root.attributes["xmlns:xlink"] = root.attributes.pop("xmlns--xlink")
    lines = []
    root.write(lines, 0)
    return "\n".join(lines) + "\n"


class D:
    """Path data built in absolute coordinates, written with rounded numbers."""

    def __init__(self):
        self.parts = []

    def M(self, x, y):
        self.parts.append(f"M{num(x)} {num(y)}")
        return self

    def L(self, *points):
        for x, y in zip(points[::2], points[1::2]):
            self.parts.append(f"L{num(x)} {num(y)}")
        return self

    def Q(self, cx, cy, x, y):
        self.parts.append(f"Q{num(cx)} {num(cy)} {num(x)} {num(y)}")
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.parts.append(f"C{num(x1)} {num(y1)} {num(x2)} {num(y2)} {num(x)} {num(y)}")
        return self

    def A(self, r, x, y, large=0, sweep=1, ry=None):
        ry = r if ry is None else ry
        self.parts.append(f"A{num(r)} {num(ry)} 0 {large} {sweep} {num(x)} {num(y)}")
        return self

    def Z(self):
        self.parts.append("Z")
        return self

    def poly(self, *points):
        self.M(points[0], points[1])
        self.L(*points[2:])
        return self.Z()

    def circle(self, cx, cy, r):
        return self.M(cx - r, cy).A(r, cx + r, cy).A(r, cx - r, cy).Z()

    def ellipse(self, cx, cy, rx, ry):
        return self.M(cx - rx, cy).A(rx, cx + rx, cy, ry=ry).A(rx, cx - rx, cy, ry=ry).Z()

    def rect(self, x, y, w, h):
        return self.poly(x, y, x + w, y, x + w, y + h, x, y + h)

    def __str__(self):
        return "".join(self.parts)
