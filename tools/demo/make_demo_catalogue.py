#!/usr/bin/env python3
"""Writes data/demo-catalogue.json, the source of the demo catalogue the build ships.

Every value is made up for the demo and computed here from a few rules of thumb, so that
the sections, systems and JX sheet piles stay consistent with each other: the king-pile
inertia follows from its area and height, a system's inertia from its king piles, plates
and connectors, and so on. The output depends on nothing but this file; run it again after
changing a rule and commit both.

    python3 tools/demo/make_demo_catalogue.py            # rewrites data/demo-catalogue.json
    python3 tools/demo/make_demo_catalogue.py -o -       # prints the source instead
"""

import argparse
import json
import pathlib
import sys

STEEL_DENSITY = 0.785  # kg/m per cm² of section
MPA_PER_KSI = 6.89714

GROUP_HEIGHTS = {"QVN 575": 575, "QVN 775": 775, "QVN 975": 975, "QVN 1075": 1075}  # mm
GROUP_BASE_AREA = {"QVN 575": 150.0, "QVN 775": 184.0, "QVN 975": 216.0, "QVN 1075": 246.0}  # cm²
SECTION_LETTERS = "ABCD"
SECTION_AREA_STEP = 0.14  # each heavier section of a group has 14 % more steel

# Solution forms: the JX forms first, then the stand-alone ones. Two king piles per system
# means a plate joins them, whose area is the fixed area of the system.
JX_FORMS = ["-12", "-14", "-24", "-26"]
STAND_ALONE_FORMS = ["-C1", "-C23"]
KING_PILES_PER_FORM = {"-12": 1, "-14": 1, "-24": 2, "-26": 2, "-C1": 1, "-C23": 2}
PLATE_BASE_AREA = {"-24": 52.0, "-26": 78.0, "-C23": 50.0}  # cm², grows with group and section

SINGLE_WIDTH = {"QVN 575": 600, "QVN 775": 640, "QVN 975": 680, "QVN 1075": 700}  # mm
DOUBLE_WIDTH = {"QVN 575": 1040, "QVN 775": 1100, "QVN 975": 1160, "QVN 1075": 1200}  # mm
# A stand-alone double system leaves a gap to the next one, closed by its connectors.
STAND_ALONE_GAP = 120  # mm
NOMINAL_WIDTH_PLAY = 8  # mm of clutch play left out of the nominal width
CONNECTOR_OUTSIDE_FLANGE = 45  # mm from the flange to the connector's centre

# name, mass kg/m
CONNECTORS = [
    ("WTD 150", 24.6),
    ("WTD 200", 31.8),
    ("WTU 150", 18.2),
    ("WTU 200", 23.5),
    ("YP 50", 12.4),
    ("YP 60", 15.1),
]
# Connector indices per group: the heavier groups take the larger clutches.
GROUP_CONNECTORS = {
    "QVN 575": (0, 2, 4),
    "QVN 775": (0, 2, 4),
    "QVN 975": (1, 3, 5),
    "QVN 1075": (1, 3, 5),
}

# name, height mm, area per system cm², inertia per system cm⁴, width mm
JX_SHEET_PILES = [
    ("JX 12", 303, 140.0, 21800.0, 1300),
    ("JX 14", 340, 152.0, 27400.0, 1300),
    ("JX 16", 372, 160.0, 34600.0, 1350),
    ("JX 18", 398, 178.0, 41300.0, 1350),
    ("JX 20", 420, 196.0, 49800.0, 1400),
    ("JX 22", 440, 214.0, 58200.0, 1400),
    ("JX 25", 468, 241.0, 71500.0, 1500),
    ("JX 28", 495, 268.0, 86900.0, 1500),
]

GRADES = {
    "QV": [("S 355 J2", 355), ("S 420 M", 420), ("S 460 M", 460), ("A 690", 345)],
    "WTYP": [("S 355 J2", 355), ("S 390 GP", 390), ("S 430 GP", 430), ("A 690", 345)],
    "JX": [("S 270 GP", 270), ("S 355 GP", 355), ("S 430 GP", 430), ("S 460 GP", 460),
           ("A 690", 345)],
}
KSI_OVERRIDE = {"A 690": 50.0}  # the grade is defined in ksi; its MPa value is the rounded one


def r(value, decimals=1):
    return round(value, decimals)


def grade_tables(kind):
    names = [name for name, _ in GRADES[kind]]
    mpa = [float(value) for _, value in GRADES[kind]]
    ksi = [KSI_OVERRIDE.get(name, r(value / MPA_PER_KSI)) for name, value in GRADES[kind]]
    return names, [mpa, ksi]


def king_pile(group, letter_index):
    height = GROUP_HEIGHTS[group]
    area = GROUP_BASE_AREA[group] * (1 + SECTION_AREA_STEP * letter_index)
    # A wide-flange section keeps most of its steel in the flanges, the heavier sections
    # a little more of it.
    inertia = area * (height / 20) ** 2 * (0.80 + 0.015 * letter_index)
    flange = 16 + 3 * letter_index  # mm
    return {"height": height, "area": r(area), "inertia": inertia, "flange": flange}


def connector_area(index):
    return CONNECTORS[index][1] / STEEL_DENSITY


def system(group, group_index, letter_index, form):
    pile = king_pile(group, letter_index)
    half = pile["height"] / 2
    piles = KING_PILES_PER_FORM[form]
    c1, c2, c3 = GROUP_CONNECTORS[group]
    if form in STAND_ALONE_FORMS:
        # King piles of a stand-alone wall lock into each other: one joint per system.
        scaled1 = connector_area(c2)
        scaled2 = connector_area(c3) if piles == 2 else 0.0
    else:
        # Two clutches take the JX sheet piles; the "4" and "6" forms add the small one.
        scaled1 = 2 * connector_area(c1)
        scaled2 = connector_area(c3) if form in ("-14", "-26") else connector_area(c2) / 2
    plate = 0.0
    if piles == 2:
        plate = PLATE_BASE_AREA[form] + 12 * group_index + 4 * letter_index
    dist_connector = half + CONNECTOR_OUTSIDE_FLANGE
    inertia = (piles * pile["inertia"] + plate * (half / 10) ** 2
               + 0.25 * (scaled1 + scaled2) * (dist_connector / 10) ** 2)
    width = (DOUBLE_WIDTH if piles == 2 else SINGLE_WIDTH)[group] + 10 * letter_index
    if piles == 2 and form in STAND_ALONE_FORMS:
        width += STAND_ALONE_GAP
    return {
        "name": f"{group} {SECTION_LETTERS[letter_index]}{form}",
        "SysDistFlange": r(half),
        "SysDistFlange2": r(half - pile["flange"]),
        "SysDistConnector": r(dist_connector),
        "SysAreaKingPile": pile["area"],
        "SysAreaScaled1": r(scaled1),
        "SysAreaScaled2": r(scaled2),
        "SysAreaFixed": r(plate),
        "SysInertia": r(inertia, -1),
        "SysWidth": float(width),
        "SysNominalWidth": float(width - NOMINAL_WIDTH_PLAY),
    }


def make_source():
    groups = list(GROUP_HEIGHTS)
    sections = [(g, gi, li) for gi, g in enumerate(groups) for li in range(len(SECTION_LETTERS))]
    king_pile_names = [f"{g} {SECTION_LETTERS[li]}" for g, _, li in sections]

    # The program takes the systems of a JX in this order: all JX forms of every section,
    # group by group; the stand-alone systems follow in the same order.
    systems = [system(g, gi, li, f) for g, gi, li in sections for f in JX_FORMS]
    systems += [system(g, gi, li, f) for g, gi, li in sections for f in STAND_ALONE_FORMS]

    source = {
        "SectionNames": [],
        "SectionValues1": [], "SectionValues2": [], "SectionValues3": [],
        "SectionValues4": [], "SectionValues5": [],
    }
    # General section list: height mm, width mm, area cm², inertia cm⁴, mass kg/m.
    for g, _, li in sections[::4]:
        pile = king_pile(g, li)
        row = [float(pile["height"]), float(SINGLE_WIDTH[g]), pile["area"],
               r(pile["inertia"], -1), r(pile["area"] * STEEL_DENSITY)]
        source["SectionNames"].append(f"{g} {SECTION_LETTERS[li]} king pile")
        for i, value in enumerate(row):
            source[f"SectionValues{i + 1}"].append(value)
    for name, height, area, inertia, width in JX_SHEET_PILES[::3]:
        row = [float(height), float(width), area, inertia, r(area * STEEL_DENSITY)]
        source["SectionNames"].append(f"{name} double sheet pile")
        for i, value in enumerate(row):
            source[f"SectionValues{i + 1}"].append(value)

    for kind in GRADES:
        names, yields = grade_tables(kind)
        source[f"GradeNames{kind}"] = names
        source[f"GradeFy{kind}"] = yields

    source["FormNames"] = JX_FORMS + STAND_ALONE_FORMS
    source["JXFormCount"] = len(JX_FORMS)
    source["KingPileFilterNames"] = groups + king_pile_names
    source["GroupSectionCounts"] = [len(SECTION_LETTERS)] * len(groups)
    source["GroupAuxCounts"] = [2] * len(groups)
    source["GroupFormCounts"] = [len(JX_FORMS)] * len(groups)

    source["KingPileNames"] = king_pile_names
    for slot in range(3):
        source[f"KingPileConnector{slot + 1}"] = [GROUP_CONNECTORS[g][slot] for g, _, _ in sections]
    source["ConnectorNames"] = [name for name, _ in CONNECTORS]
    source["ConnectorMass"] = [mass for _, mass in CONNECTORS]

    source["JXNames"] = [jx[0] for jx in JX_SHEET_PILES]
    source["JXHeight"] = [float(jx[1]) for jx in JX_SHEET_PILES]
    source["JXArea"] = [jx[2] for jx in JX_SHEET_PILES]
    source["JXInertia"] = [jx[3] for jx in JX_SHEET_PILES]
    source["JXWidth"] = [float(jx[4]) for jx in JX_SHEET_PILES]
    source["JXMass"] = [r(jx[2] * STEEL_DENSITY) for jx in JX_SHEET_PILES]

    source["SystemNames"] = [s["name"] for s in systems]
    for key in ("SysDistFlange", "SysDistFlange2", "SysDistConnector", "SysAreaKingPile",
                "SysAreaScaled1", "SysAreaScaled2", "SysAreaFixed", "SysInertia", "SysWidth",
                "SysNominalWidth"):
        source[key] = [s[key] for s in systems]
    return source


def format_source(source, width=96):
    """One key a line, long tables wrapped, so a diff shows which table changed."""
    lines = ["{"]
    keys = list(source)
    for n, key in enumerate(keys):
        comma = "," if n + 1 < len(keys) else ""
        value = source[key]
        head = f"  {json.dumps(key)}: "
        if isinstance(value, list) and value and isinstance(value[0], list):
            rows = [format_list(row, "    ", width) for row in value]
            lines.append(head + "[")
            for i, row in enumerate(rows):
                lines.append(row + ("," if i + 1 < len(rows) else ""))
            lines.append("  ]" + comma)
        elif isinstance(value, list):
            text = head + json.dumps(value, ensure_ascii=False)
            if len(text) <= width:
                lines.append(text + comma)
            else:
                lines.append(head + "[")
                lines.append(format_list(value, "    ", width, bracket=False))
                lines.append("  ]" + comma)
        else:
            lines.append(head + json.dumps(value) + comma)
    lines.append("}")
    return "\n".join(lines) + "\n"


def format_list(values, indent, width, bracket=True):
    items = [json.dumps(v, ensure_ascii=False) for v in values]
    if bracket:
        text = indent + "[" + ", ".join(items) + "]"
        if len(text) <= width:
            return text
    out, line = [], indent + ("[" if bracket else "")
    for i, item in enumerate(items):
        piece = item + ("," if i + 1 < len(items) else "")
        if len(line) + len(piece) + 1 > width and line.strip() not in ("", "["):
            out.append(line.rstrip())
            line = indent
        line += piece + " "
    out.append(line.rstrip() + ("]" if bracket else ""))
    return "\n".join(out)


def main():
    default = pathlib.Path(__file__).resolve().parents[2] / "data" / "demo-catalogue.json"
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-o", "--output", default=str(default),
                        help="where to write the source, - for standard output")
    args = parser.parse_args()
    text = format_source(make_source())
    if args.output == "-":
        sys.stdout.write(text)
    else:
        pathlib.Path(args.output).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
