#!/usr/bin/env python3
"""Lays out hand-kept pictures of layout/pictures/ as readable sources, in place.

    python3 tools/pictures/tidy.py FILE.svg ...

One element a line, children indented by two spaces, attributes in the order they come, comments
kept. Run it on a picture a drawing program wrote on one line: the build refuses a picture whose
lines hold more than one element (pg-check), so that every change to a picture shows as a change
to the lines it draws. What is drawn stays exactly the same; the pictures drawn by draw.py are
already written this way.
"""

import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

SVG = "http://www.w3.org/2000/svg"
XLINK = "http://www.w3.org/1999/xlink"
PREFIXES = {SVG: "", XLINK: "xlink:", "http://www.w3.org/XML/1998/namespace": "xml:"}


def local(name):
    """A parsed tag or attribute name as the file writes it."""
    if not name.startswith("{"):
        return name
    namespace, bare = name[1:].split("}", 1)
    if namespace not in PREFIXES:
        raise ValueError(f"the namespace {namespace} is not one a picture uses")
    return PREFIXES[namespace] + bare


def parse(text):
    parser = ET.XMLParser(target=ET.TreeBuilder(insert_comments=True))
    return ET.fromstring(text, parser=parser)


def write(element, lines, depth, root_attributes=""):
    pad = "  " * depth
    if element.tag is ET.Comment:
        lines.append(f"{pad}<!-- {element.text.strip()} -->")
        return
    if (element.text or "").strip():
        raise ValueError(f"<{local(element.tag)}> holds text; a picture draws lettering as paths")
    tag = local(element.tag)
    attributes = root_attributes + "".join(
        f" {local(key)}={quoteattr(value)}" for key, value in element.attrib.items()
    )
    children = list(element)
    if not children:
        lines.append(f"{pad}<{tag}{attributes}/>")
        return
    lines.append(f"{pad}<{tag}{attributes}>")
    for child in children:
        write(child, lines, depth + 1)
    lines.append(f"{pad}</{tag}>")


def tidy_tree(root, source):
    """The picture `root` (parsed from `source`) written one element a line."""
    declarations = f" xmlns={quoteattr(SVG)}"
    if "xmlns:xlink" in source:
        declarations += f" xmlns:xlink={quoteattr(XLINK)}"
    lines = []
    write(root, lines, 0, declarations)
    return "\n".join(lines) + "\n"


def tidy(source):
    return tidy_tree(parse(source), source)


def main(argv):
    if len(argv) < 2 or any(arg.startswith("-") for arg in argv[1:]):
        print(__doc__)
        return 2
    for name in argv[1:]:
        with open(name, encoding="utf-8") as handle:
            source = handle.read()
        with open(name, "w", encoding="utf-8", newline="\n") as handle:
            handle.write(tidy(source))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
