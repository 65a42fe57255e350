# The menu's panels, sliders, small icon buttons, the rules diagrams and the house advert card, in
# the palette and style of gen.py (which this runs first: it writes the rest of the art).
import math
from gen import (svg, lin, rad, goat_head, tiger_head, head_in, gold_button, board_watermark,
                 frond, firefly, star_dots, hills, side_goat, grass,
                 FOREST0, FOREST1, FOREST2, LEAF, WOOD_L, WOOD, WOOD_D, LINE, CREAM, GOLD, GOLD_D,
                 GOLD_L, RED, PARCH, ORANGE, STRIPE)

# ---------------------------------------------------------------- the dimmed screen under a panel
svg("dim", 1080, 1920, '<rect width="1080" height="1920" fill="#06100b" opacity="0.7"/>')

# ---------------------------------------------------------------- wooden cards with parchment
def card(name, w, h):
    defs = (lin(name + "p", 0, 0, 0, h, [(0, "#fbf3df"), (1, "#efdcb4")])
            + lin(name + "w", 0, 0, w, h, [(0, WOOD_L), (0.5, WOOD), (1, WOOD_D)]))
    b = [f'<rect x="4" y="10" width="{w-8}" height="{h-10}" rx="46" fill="#000" opacity="0.3"/>',
         f'<rect x="4" y="2" width="{w-8}" height="{h-12}" rx="42" fill="url(#{name}w)" stroke="#5e3a1a" stroke-width="4"/>',
         f'<rect x="26" y="24" width="{w-52}" height="{h-56}" rx="28" fill="url(#{name}p)"/>',
         f'<rect x="42" y="40" width="{w-84}" height="{h-88}" rx="20" fill="none" stroke="{GOLD_D}" stroke-width="3" opacity="0.8"/>']
    for x, y in [(40, 38), (w - 40, 38), (40, h - 48), (w - 40, h - 48)]:
        b.append(f'<circle cx="{x}" cy="{y}" r="9" fill="{GOLD}" stroke="#8a5418" stroke-width="2"/>')
    svg(name, w, h, "\n".join(b), defs)

card("card_tall", 960, 1560)
card("card_sound", 940, 820)

def rule(name, w, y, op=0.7):
    return (f'<path d="M{w*0.25:.0f},{y} L{w*0.75:.0f},{y}" stroke="{GOLD_D}" stroke-width="3" stroke-linecap="round" opacity="{op}"/>'
            f'<path d="M{w/2:.0f},{y-12} L{w/2+12:.0f},{y} L{w/2:.0f},{y+12} L{w/2-12:.0f},{y} Z" fill="{GOLD_D}"/>')

svg("divider", 600, 40, rule("d", 600, 20))

# ---------------------------------------------------------------- slider track and knob
svg("slider_track", 560, 40,
    '<rect x="2" y="10" width="556" height="24" rx="12" fill="#000" opacity="0.2"/>'
    f'<rect x="2" y="6" width="556" height="24" rx="12" fill="#7a4f28" stroke="{LINE}" stroke-width="3"/>'
    '<rect x="12" y="11" width="536" height="7" rx="3.5" fill="#000" opacity="0.25"/>')
svg("slider_knob", 100, 100,
    '<circle cx="51" cy="55" r="40" fill="#000" opacity="0.3"/>'
    f'<circle cx="50" cy="50" r="40" fill="url(#kb)" stroke="#8a5418" stroke-width="4"/>'
    '<circle cx="50" cy="50" r="28" fill="none" stroke="#fff3c4" stroke-width="2.5" opacity="0.7"/>'
    '<ellipse cx="42" cy="36" rx="14" ry="8" fill="#ffffff" opacity="0.45"/>',
    rad("kb", 44, 38, 50, [(0, GOLD_L), (0.55, GOLD), (1, "#c8822a")]))

# ---------------------------------------------------------------- small gold buttons with a glyph
SPEAKER = (f'<path d="M46,56 L62,56 L84,38 L84,102 L62,84 L46,84 Z" fill="{LINE}" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>'
           f'<path d="M96,52 C104,60 104,80 96,88 M106,42 C120,56 120,84 106,98" fill="none" stroke="{LINE}" stroke-width="8" stroke-linecap="round"/>')
gold_button("button_sound", 160, 140, SPEAKER, rx=28)

def arc(cx, cy, r, a0, a1):
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{x0:.1f},{y0:.1f} A{r},{r} 0 {large} 1 {x1:.1f},{y1:.1f}"
def restart_glyph(cx=80, cy=68, r=30, a0=-60, a1=215):
    # a circle that is nearly closed, with an arrow head where it ends, pointing onward
    t = math.radians(a1)
    ex, ey = cx + r * math.cos(t), cy + r * math.sin(t)
    tx, ty = -math.sin(t), math.cos(t)   # onward along the circle (clockwise on screen)
    nx, ny = math.cos(t), math.sin(t)    # outward
    tip = (ex + 22 * tx, ey + 22 * ty)
    a = (ex + 17 * nx - 2 * tx, ey + 17 * ny - 2 * ty)
    b = (ex - 17 * nx - 2 * tx, ey - 17 * ny - 2 * ty)
    head = f"M{tip[0]:.1f},{tip[1]:.1f} L{a[0]:.1f},{a[1]:.1f} L{b[0]:.1f},{b[1]:.1f} Z"
    return (f'<path d="{arc(cx, cy, r, a0, a1)}" fill="none" stroke="{LINE}" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="{head}" fill="{LINE}" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>')
RESTART = restart_glyph()
gold_button("button_restart", 160, 140, RESTART, rx=28)

def undo_glyph(cy):
    # an arrow pointing back along the top that turns down and round to the right: the way back
    hook = "M62,50 L94,50 C112,50 120,62 120,76 C120,90 112,100 94,100 L74,100"
    head = "M38,50 L64,30 L64,70 Z"
    body = (f'<path d="{hook}" fill="none" stroke="#fff3c4" stroke-width="15" stroke-linecap="round" stroke-linejoin="round" opacity="0.6" transform="translate(0,3)"/>'
            f'<path d="{hook}" fill="none" stroke="{LINE}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{head}" fill="{LINE}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>')
    return f'<g transform="translate(80,{cy}) scale(0.84) translate(-79,-65)">{body}</g>'
# A little lower than the others: it stands below the record's box at the foot of the table.
gold_button("button_undo", 160, 120, undo_glyph(54), rx=26)

# ---------------------------------------------------------------- rules diagrams
def mini_point(x, y, r=11):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{LINE}"/>'
            f'<circle cx="{x}" cy="{y}" r="{r-5}" fill="#8d5c2e"/>')

def wood_tile(name, w, h):
    return (lin(name + "bw", 0, 0, w, h, [(0, WOOD_L), (0.5, WOOD), (1, WOOD_D)]),
            f'<rect x="2" y="6" width="{w-4}" height="{h-6}" rx="26" fill="#000" opacity="0.2"/>'
            f'<rect x="2" y="2" width="{w-4}" height="{h-8}" rx="24" fill="url(#{name}bw)" stroke="#5e3a1a" stroke-width="4"/>')

def capture_diagram():
    w, h = 420, 300
    d0, tile = wood_tile("c", w, h)
    dt, bt = tiger_head("ct")
    dg, bg = goat_head("cg")
    xs = [80, 210, 340]; y = 150
    lines = (f'<path d="M40,{y} L380,{y} M{xs[0]},60 L{xs[0]},240 M{xs[1]},60 L{xs[1]},240 M{xs[2]},60 L{xs[2]},240" '
             f'stroke="{LINE}" stroke-width="7" stroke-linecap="round" opacity="0.8"/>')
    # the jump: an arc over the goat into the empty point, with its arrow head
    jump = (f'<path d="M{xs[0]+10},{y-64} C150,10 270,10 {xs[2]-12},{y-58}" fill="none" stroke="#fff3c4" stroke-width="13" stroke-linecap="round" opacity="0.7"/>'
            f'<path d="M{xs[0]+10},{y-64} C150,10 270,10 {xs[2]-12},{y-58}" fill="none" stroke="{RED}" stroke-width="8" stroke-linecap="round" stroke-dasharray="18 12"/>'
            f'<path d="M{xs[2]-34},{y-78} L{xs[2]-8},{y-54} L{xs[2]-40},{y-48} Z" fill="{RED}" stroke="{RED}" stroke-width="3" stroke-linejoin="round"/>')
    b = (tile + lines + mini_point(xs[2], y, 18)
         + head_in(bt, xs[0], y, 112) + head_in(bg, xs[1], y, 104) + jump)
    svg("rule_capture", w, h, b, d0 + dt + dg)

def trap_diagram():
    w, h = 420, 300
    d0, tile = wood_tile("t", w, h)
    dt, bt = tiger_head("tt")
    dg, bg = goat_head("tg")
    # a corner of the board: the tiger in the corner, goats on every point of its room
    x0, y0, s = 115, 55, 95
    pts = {(r, c): (x0 + c * s, y0 + r * s) for r in range(3) for c in range(3)}
    segs = []
    for i in range(3):
        segs.append(f"M{x0},{y0+i*s} L{x0+2*s+40},{y0+i*s}")
        segs.append(f"M{x0+i*s},{y0} L{x0+i*s},{y0+2*s+20}")
    segs.append(f"M{x0},{y0} L{x0+2*s},{y0+2*s}")
    segs.append(f"M{x0+2*s},{y0} L{x0},{y0+2*s}")
    lines = f'<path d="{" ".join(segs)}" stroke="{LINE}" stroke-width="6" stroke-linecap="round" opacity="0.8"/>'
    b = tile + lines
    for (r, c), (x, y) in pts.items():
        if (r, c) == (0, 0):
            continue
        if r in (0, 2) or c in (0, 2) or (r, c) == (1, 1):
            if (r, c) in [(0, 1), (0, 2), (1, 0), (1, 1), (2, 0), (2, 2)]:
                b += head_in(bg, x, y, 74)
            else:
                b += mini_point(x, y)
    # the trapped tiger glows red
    b += (f'<circle cx="{x0}" cy="{y0}" r="52" fill="{RED}" opacity="0.3"/>'
          f'<circle cx="{x0}" cy="{y0}" r="50" fill="none" stroke="{RED}" stroke-width="6"/>'
          + head_in(bt, x0, y0, 92))
    svg("rule_trap", w, h, b, d0 + dt + dg)

capture_diagram()
trap_diagram()

# ---------------------------------------------------------------- the house advert card
def advert_card():
    dt, bt = tiger_head("at")
    dg, bg = goat_head("ag")
    defs = (lin("ab", 0, 0, 0, 1920, [(0, "#0f2219"), (0.5, "#1f3b2d"), (1, "#10241a")])
            + rad("ag0", 540, 620, 520, [(0, GOLD, 0.25), (1, GOLD, 0)])
            + lin("ap", 0, 760, 0, 1440, [(0, "#fbf3df"), (1, "#efdcb4")])
            + lin("aw", 90, 740, 990, 1460, [(0, WOOD_L), (0.5, WOOD), (1, WOOD_D)]) + dt + dg)
    b = ['<rect width="1080" height="1920" fill="url(#ab)"/>',
         star_dots(5, 50, 20, 1060, 20, 500, "#f6f1e4", 2.6, 0.5),
         board_watermark(540, 1100, 200, 0.06, "#f6f1e4"),
         '<circle cx="540" cy="560" r="520" fill="url(#ag0)"/>',
         # a tiger and a goat face each other above the card
         head_in(bt, 400, 520, 300), head_in(bg, 700, 560, 250),
         '<rect x="84" y="750" width="912" height="720" rx="48" fill="#000" opacity="0.3"/>',
         '<rect x="90" y="740" width="900" height="710" rx="44" fill="url(#aw)" stroke="#5e3a1a" stroke-width="4"/>',
         '<rect x="112" y="762" width="856" height="666" rx="30" fill="url(#ap)"/>',
         f'<rect x="128" y="778" width="824" height="634" rx="22" fill="none" stroke="{GOLD_D}" stroke-width="3" opacity="0.8"/>',
         f'<path d="M330,900 L750,900" stroke="{GOLD_D}" stroke-width="3" stroke-linecap="round" opacity="0.7"/>',
         f'<path d="M540,888 L552,900 L540,912 L528,900 Z" fill="{GOLD_D}"/>',
         hills(1700, 35, "#173427", 5),
         side_goat(820, 1720, 0.9, True, True),
         hills(1800, 25, "#10251b", 9),
         grass(-20, 1100, 1830, 50, "#10251b", 22, 1.0, 4),
         frond(0, 0, 150, 70, 5, 300, 56, "#0b1a12", 0.9, "#183226"),
         frond(1080, 1920, -40, 70, 4, 260, 54, "#0b1a12", 0.9, "#183226"),
         firefly(140, 1560, 4), firefly(960, 640, 5), firefly(120, 420, 3.5)]
    for x, y in [(126, 776), (954, 776), (126, 1414), (954, 1414)]:
        b.append(f'<circle cx="{x}" cy="{y}" r="9" fill="{GOLD}" stroke="#8a5418" stroke-width="2"/>')
    svg("advert_card", 1080, 1920, "\n".join(b), defs)

advert_card()
