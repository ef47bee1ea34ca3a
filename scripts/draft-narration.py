#!/usr/bin/python3
"""Drafts the narration of what the guide shows, for src/content/narration.txt.

    scripts/draft-narration.py NAME...   the entries of these items, drafted afresh
    scripts/draft-narration.py --stale   the entries the build would refuse, drafted afresh
    scripts/draft-narration.py --all     every entry (new ones drafted, the others kept)
    scripts/draft-narration.py --write   the same, written over src/content/narration.txt

A draft makes the shown text speakable: digits become words, «(ع)» becomes «علیه‌السلام», an
address is spelled as a person says it, and marks that would only be read as noise go. Read the
draft aloud, mend it where it reads stiffly, and paste it over the old entry. A lettered
picture's words cannot be read from its paths: its draft keeps the words it had, with the
picture's new fingerprint, once you have checked them against the picture.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "src", "content")
PICTURES = os.path.join(ROOT, "layout", "pictures")
NARRATION = os.path.join(CONTENT, "narration.txt")

ABOUT_SPEAKING = ["__id138_", "__id136_", "textField_4", "__id135_", "__id137_", "__id0_",
                  "__id139_", "fka", "textField_5"]
SPOKEN_ONLY = ["main-help", "speaker", "home_button_up"]


def fingerprint(data):
    value = 2166136261
    for byte in data:
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return "%08x" % value


def shown_text(markup):
    root = ElementTree.fromstring(markup)
    paragraphs = [el for el in root.iter() if el.tag.split("}")[-1] == "p"]
    return "\n".join("".join(span.text or "" for span in p) for p in paragraphs)


def blocks(path):
    """(name, markup) of every block of a content file, and the clip each belongs to."""
    out, clip = [], None
    lines = open(path, encoding="utf-8").read().split("\n")
    for i, line in enumerate(lines):
        words = line.split()
        if words[:1] == ["clip"]:
            clip = words[1]
        if words[:1] == ["block"]:
            out.append((clip, words[1], lines[i + 1]))
    return out


def lettered(file):
    name = file[:-4]
    return (name.startswith("title_") or name.startswith("art_")
            or (name.startswith("menu_") and name.endswith("_up"))
            or name in ("cover", "cover_button_up", "exit_button_up", "overlay_panel",
                        "overlay_yes", "overlay_no", "contact_button_up"))


def speaking_items():
    """(name, shown bytes or None) of every item that must have a narration, in file order."""
    items = []
    catalogue = blocks(os.path.join(CONTENT, "catalogue.txt"))
    last = {}
    for clip, name, markup in catalogue:
        last[clip] = (name, markup)
    for name, markup in last.values():
        items.append((name, shown_text(markup).encode()))
    about = {name: markup for _, name, markup in blocks(os.path.join(CONTENT, "about.txt"))}
    for name in ABOUT_SPEAKING:
        if name in about:
            items.append((name, shown_text(about[name]).encode()))
    for file in sorted(os.listdir(PICTURES)):
        if file.endswith(".svg") and lettered(file):
            # Its blanks apart: laying the source out anew changes no lettering.
            svg = open(os.path.join(PICTURES, file), "rb").read()
            items.append((file[:-4], re.sub(rb"[ \t\r\n]", b"", svg)))
    for line in open(os.path.join(ROOT, "layout", "guide.layout"), encoding="utf-8"):
        # Only ASCII blanks part the words: a title may hold a no-break space.
        words = [w for w in re.split(r"[ \t\r\n]+", line) if w]
        if words[:1] == ["section"]:
            # A section without a label is named by its first screen.
            key = words[2].split("-")[0] if words[1] == "-" else words[1]
            items.append(("section-" + key, " ".join(words[3:]).encode()))
    for name in SPOKEN_ONLY:
        items.append((name, None))
    return items


UNITS = ["صفر", "یک", "دو", "سه", "چهار", "پنج", "شش", "هفت", "هشت", "نه", "ده", "یازده",
         "دوازده", "سیزده", "چهارده", "پانزده", "شانزده", "هفده", "هجده", "نوزده"]
TENS = ["", "", "بیست", "سی", "چهل", "پنجاه", "شصت", "هفتاد", "هشتاد", "نود"]
HUNDREDS = ["", "صد", "دویست", "سیصد", "چهارصد", "پانصد", "ششصد", "هفتصد", "هشتصد", "نهصد"]


def number_words(n):
    if n < 20:
        return UNITS[n]
    parts = []
    if n >= 1000:
        thousands = n // 1000
        parts.append(("" if thousands == 1 else number_words(thousands) + " ") + "هزار")
        n %= 1000
    if n >= 100:
        parts.append(HUNDREDS[n // 100])
        n %= 100
    if n >= 20:
        parts.append(TENS[n // 10])
        n %= 10
    if n:
        parts.append(UNITS[n])
    return " و ".join(parts)


LATIN_WORDS = {"example": "اِگزَمپِل", "org": "اُرگ", "www": "دابلیو دابلیو دابلیو"}
LETTERS = dict(zip("abcdefghijklmnopqrstuvwxyz",
                   ["اِی", "بی", "سی", "دی", "ای", "اِف", "جی", "اِچ", "آی", "جِی", "کِی", "اِل",
                    "اِم", "اِن", "اُو", "پی", "کیو", "آر", "اِس", "تی", "یو", "وی", "دابلیو",
                    "اِکس", "وای", "زِد"]))


def speak_latin(word):
    out = []
    for part in re.split(r"([@.])", word):
        if part == "@":
            out.append("اَت")
        elif part == ".":
            out.append("دات")
        elif part:
            letters, digits = re.match(r"([a-z]*)(\d*)$", part.lower()).groups()
            if letters:
                out.append(LATIN_WORDS.get(letters, " ".join(LETTERS[c] for c in letters)))
            if digits:
                out.append(speak_digits(digits))
    return " ".join(out)


def speak_digits(digits):
    digits = digits.translate(str.maketrans("۰۱۲۳۴۵۶۷۸۹", "0123456789"))
    # Long runs are numbers to dial: one digit at a time.
    if len(digits) > 4:
        return " ".join(UNITS[int(d)] for d in digits)
    return number_words(int(digits))


def draft(shown):
    # A paragraph that ends without a stop (a heading) is followed by one: a pause, not a run-on.
    paragraphs = [p.replace("\u200f", "").replace("\u00a0", " ").strip() for p in shown.split("\n")]
    paragraphs = [p for p in paragraphs if p]
    text = " ".join(p if i == len(paragraphs) - 1 or re.search(r"[.؟!،؛:]$", p) else p + "."
                    for i, p in enumerate(paragraphs))
    text = re.sub(r"\(\s*ع\s*\)", "علیه‌السلام", text)
    text = re.sub(r"[A-Za-z0-9]+(?:[@.][A-Za-z0-9]+)+|[A-Za-z]+", lambda m: speak_latin(m.group()),
                  text)
    text = re.sub(r"[0-9۰-۹]+", lambda m: speak_digits(m.group()), text)
    text = re.sub(r"[«»()\"]", "", text)
    text = text.replace(":", "،").replace("؛", "،")
    text = re.sub(r"\s*،\s*", "، ", text)
    text = re.sub(r"(،\s*)+", "، ", text)
    text = re.sub(r"\s+", " ", text).strip(" ،")
    return text


def existing():
    out = {}
    if not os.path.exists(NARRATION):
        return out
    lines = open(NARRATION, encoding="utf-8").read().split("\n")
    for i, line in enumerate(lines):
        words = line.split()
        if len(words) == 3 and words[0] == "narration":
            out[words[1]] = (words[2], lines[i + 1])
    return out


def entry(name, shown, old):
    if shown is None:
        return "narration %s -\n%s" % (name, old[name][1] if name in old else "؟")
    mark = fingerprint(shown)
    words = shown.decode()
    if name in old and b"<svg" in shown[:200]:
        return "narration %s %s\n%s" % (name, mark, old[name][1])
    if b"<svg" in shown[:200]:
        return "narration %s %s\n%s" % (name, mark, "؟")
    return "narration %s %s\n%s" % (name, mark, draft(words))


def main(args):
    items = speaking_items()
    old = existing()
    if args in (["--all"], ["--write"]):
        entries = []
        for name, shown in items:
            if name in old and old[name][0] == (fingerprint(shown) if shown is not None else "-"):
                entries.append("narration %s %s\n%s" % (name, old[name][0], old[name][1]))
            else:
                entries.append(entry(name, shown, old))
        if args == ["--all"]:
            print("\n".join(entries))
            return 0
        head = [line for line in open(NARRATION, encoding="utf-8").read().split("\n")
                if line.startswith("#")]
        with open(NARRATION, "w", encoding="utf-8") as out:
            out.write("\n".join(head + entries) + "\n")
        return 0
    if args == ["--stale"]:
        chosen = [(n, s) for n, s in items
                  if n not in old or old[n][0] != (fingerprint(s) if s is not None else "-")]
    elif args and not any(a.startswith("-") for a in args):
        by_name = dict(items)
        unknown = [a for a in args if a not in by_name]
        if unknown:
            print("draft-narration: nothing the guide shows is called " + ", ".join(unknown),
                  file=sys.stderr)
            return 2
        chosen = [(a, by_name[a]) for a in args]
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for name, shown in chosen:
        print(entry(name, shown, old))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
