import os
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
os.makedirs(OUT, exist_ok=True)

def svg(name, w, h, body, defs=""):
    s = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
         + (f"<defs>{defs}</defs>\n" if defs else "") + body + "\n</svg>\n")
    open(f"{OUT}/{name}.svg", "w").write(s)

def lin(id, x1, y1, x2, y2, stops):
    st = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                 for o, c, a in [(s + (None,))[:3] if len(s) == 2 else s for s in stops])
    return f'<linearGradient id="{id}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}</linearGradient>'

def rad(id, cx, cy, r, stops, fx=None, fy=None):
    st = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                 for o, c, a in [(s + (None,))[:3] if len(s) == 2 else s for s in stops])
    f = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
    return f'<radialGradient id="{id}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" r="{r}"{f}>{st}</radialGradient>'

# palette
FOREST0 = "#12241a"; FOREST1 = "#1f3b2d"; FOREST2 = "#2c5440"; LEAF = "#3f6e52"
WOOD_L = "#dcaa6c"; WOOD = "#c8955a"; WOOD_D = "#a8733f"; WOOD_DD = "#7a4f28"; LINE = "#4a2e17"
CREAM = "#f6f1e4"; GOAT_SH = "#ddd2bb"; GOAT_DET = "#8c7760"; HORN = "#c2ab88"; GOAT_OUT = "#5b4733"
ORANGE = "#e8892b"; ORANGE_D = "#c4651a"; ORANGE_L = "#f6a54a"; STRIPE = "#1b120d"; TWHITE = "#fff4e2"
GOLD = "#f2c14e"; GOLD_D = "#c8922a"; GOLD_L = "#fbe08f"; RED = "#e23b2e"; PARCH = "#f5e9cc"

# ---------------------------------------------------------------- heads (150 frame, centre 75,75)
def goat_head(p="g", grey=False):
    """Goat head seen from the front; gradient ids prefixed by p."""
    face = "#b9b9b9" if grey else CREAM
    shade = "#9c9c9c" if grey else GOAT_SH
    horn = "#8f8f8f" if grey else HORN
    horn_d = "#6e6e6e" if grey else "#9a8262"
    ear_in = "#a9a9a9" if grey else "#eac2b0"
    muzzle = "#a8a8a8" if grey else "#ecdcc6"
    out = "#555555" if grey else GOAT_OUT
    eye = "#2f2f2f" if grey else "#2b2119"
    nose = "#555" if grey else "#7a5f4a"
    defs = (lin(p + "f", 0, 30, 0, 125, [(0, face), (0.75, face), (1, shade)]))
    b = f'''
<g stroke="{out}" stroke-width="3" stroke-linejoin="round">
 <path d="M60,40 C56,26 48,17 37,13 C40,22 46,30 50,44 Z" fill="{horn}"/>
 <path d="M90,40 C94,26 102,17 113,13 C110,22 104,30 100,44 Z" fill="{horn}"/>
 <path d="M52,30 L56,35 M98,30 L94,35" fill="none" stroke="{horn_d}" stroke-width="2.5" stroke-linecap="round"/>
 <path d="M50,55 C38,50 22,52 12,64 C22,72 38,72 52,66 Z" fill="url(#{p}f)"/>
 <path d="M100,55 C112,50 128,52 138,64 C128,72 112,72 98,66 Z" fill="url(#{p}f)"/>
 <path d="M47,59 C38,57 28,59 21,64 C29,67 39,67 48,64 Z" fill="{ear_in}" stroke="none"/>
 <path d="M103,59 C112,57 122,59 129,64 C121,67 111,67 102,64 Z" fill="{ear_in}" stroke="none"/>
 <path d="M75,31 C95,31 104,44 103,62 C102,80 97,95 93,107 C89,119 83,125 75,125 C67,125 61,119 57,107 C53,95 48,80 47,62 C46,44 55,31 75,31 Z" fill="url(#{p}f)"/>
 <path d="M63,36 C68,42 72,40 75,35 C78,40 82,42 87,36 C84,45 79,47 75,44 C71,47 66,45 63,36 Z" fill="{shade}" stroke="none"/>
 <ellipse cx="75" cy="108" rx="17" ry="14" fill="{muzzle}" stroke-width="2"/>
 <path d="M70,128 C72,134 74,138 75,141 C76,138 78,134 80,128" fill="{shade}" stroke-width="2.5"/>
</g>
<ellipse cx="69" cy="105" rx="2.6" ry="3.6" fill="{nose}"/>
<ellipse cx="81" cy="105" rx="2.6" ry="3.6" fill="{nose}"/>
<path d="M70,114 C73,117 77,117 80,114" fill="none" stroke="{nose}" stroke-width="2.2" stroke-linecap="round"/>
<ellipse cx="61" cy="71" rx="6" ry="7" fill="{eye}"/>
<ellipse cx="89" cy="71" rx="6" ry="7" fill="{eye}"/>
<circle cx="63" cy="68.5" r="2.2" fill="#ffffff"/>
<circle cx="91" cy="68.5" r="2.2" fill="#ffffff"/>
<path d="M54,60 C58,57 63,57 67,59 M83,59 C87,57 92,57 96,60" fill="none" stroke="{GOAT_DET if not grey else '#777'}" stroke-width="2" stroke-linecap="round" opacity="0.7"/>
'''
    return defs, b

# The tiger's fur is a shade deeper than the palette's orange so that its light muzzle and eyes
# stand apart from it even in the red of a trapped tiger, which keeps the red channel alone.
TFUR_L = "#ec9840"; TFUR = "#d9781f"; TFUR_D = "#b05614"

def tiger_head(p="t"):
    defs = (rad(p + "f", 75, 55, 70, [(0, TFUR_L), (0.6, TFUR), (1, TFUR_D)])
            + lin(p + "w", 0, 80, 0, 132, [(0, "#ffffff"), (1, "#f1e2c8")]))
    S = STRIPE
    b = f'''
<g stroke="{S}" stroke-width="3" stroke-linejoin="round">
 <circle cx="35" cy="38" r="18" fill="{TFUR}"/>
 <circle cx="115" cy="38" r="18" fill="{TFUR}"/>
 <circle cx="37" cy="41" r="9" fill="{S}" stroke="none"/>
 <circle cx="113" cy="41" r="9" fill="{S}" stroke="none"/>
 <circle cx="38.5" cy="42.5" r="5" fill="{TWHITE}" stroke="none"/>
 <circle cx="111.5" cy="42.5" r="5" fill="{TWHITE}" stroke="none"/>
 <path d="M75,24 C106,24 128,42 131,70 L138,80 L130,84 L134,96 L124,98 C118,118 98,134 75,134 C52,134 32,118 26,98 L16,96 L20,84 L12,80 L19,70 C22,42 44,24 75,24 Z" fill="url(#{p}f)"/>
 <path d="M75,84 C86,80 104,84 118,94 C112,118 94,132 75,132 C56,132 38,118 32,94 C46,84 64,80 75,84 Z" fill="url(#{p}w)" stroke="{S}" stroke-width="2.5" stroke-opacity="0.8"/>
</g>
<g fill="{S}">
 <path d="M75,25 C79,25 80,30 79,36 L77,52 C76,55 74,55 73,52 L71,36 C70,30 71,25 75,25 Z"/>
 <path d="M58,28 C63,27 64,31 64,35 L63,44 C62,47 60,47 59,44 L54,33 C53,30 55,28 58,28 Z"/>
 <path d="M92,28 C87,27 86,31 86,35 L87,44 C88,47 90,47 91,44 L96,33 C97,30 95,28 92,28 Z"/>
 <path d="M20,68 C30,66 40,68 46,72 C40,74 30,74 22,74 Z"/>
 <path d="M130,68 C120,66 110,68 104,72 C110,74 120,74 128,74 Z"/>
 <path d="M22,84 C32,84 40,86 44,90 C36,91 28,91 24,90 Z"/>
 <path d="M128,84 C118,84 110,86 106,90 C114,91 122,91 126,90 Z"/>
 <path d="M44,44 C49,46 52,50 53,54 C48,53 45,50 44,44 Z"/>
 <path d="M106,44 C101,46 98,50 97,54 C102,53 105,50 106,44 Z"/>
</g>
<g stroke="{S}" stroke-width="2.5" stroke-linejoin="round">
 <path d="M46,68 C50,61 60,60 66,66 C62,72 52,73 46,68 Z" fill="#fbef8c"/>
 <path d="M104,68 C100,61 90,60 84,66 C88,72 98,73 104,68 Z" fill="#fbef8c"/>
</g>
<ellipse cx="57" cy="66.5" rx="3" ry="4.5" fill="{S}"/>
<ellipse cx="93" cy="66.5" rx="3" ry="4.5" fill="{S}"/>
<circle cx="58.5" cy="65" r="1.3" fill="#ffffff"/>
<circle cx="94.5" cy="65" r="1.3" fill="#ffffff"/>
<path d="M64,88 C68,85 82,85 86,88 C86,93 79,98 75,99 C71,98 64,93 64,88 Z" fill="{S}"/>
<ellipse cx="72" cy="88.5" rx="3.5" ry="1.6" fill="#6a4a3a"/>
<path d="M75,99 L75,107 M75,107 C71,112 64,112 61,108 M75,107 C79,112 86,112 89,108" fill="none" stroke="{S}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
<g fill="{S}" opacity="0.8">
 <circle cx="60" cy="99" r="1.6"/><circle cx="55" cy="103" r="1.6"/><circle cx="61" cy="105" r="1.6"/>
 <circle cx="90" cy="99" r="1.6"/><circle cx="95" cy="103" r="1.6"/><circle cx="89" cy="105" r="1.6"/>
</g>
<path d="M66,121 C71,124 79,124 84,121" fill="none" stroke="{S}" stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>
'''
    return defs, b

def piece_shadow(cx=77, cy=84, r=60):
    return (f'<ellipse cx="{cx}" cy="{cy+4}" rx="{r}" ry="{r*0.92}" fill="#000" opacity="0.10"/>'
            f'<ellipse cx="{cx}" cy="{cy+2}" rx="{r-6}" ry="{(r-6)*0.92}" fill="#000" opacity="0.14"/>')

def sel_ring(p):
    defs = rad(p + "r", 75, 75, 75, [(0, GOLD, 0.0), (0.72, GOLD, 0.18), (0.86, GOLD, 0.55), (1, GOLD, 0)])
    b = (f'<circle cx="75" cy="75" r="75" fill="url(#{p}r)"/>'
         f'<circle cx="75" cy="75" r="66" fill="none" stroke="{GOLD_D}" stroke-width="9"/>'
         f'<circle cx="75" cy="75" r="66" fill="none" stroke="{GOLD}" stroke-width="6"/>'
         f'<circle cx="75" cy="75" r="67.5" fill="none" stroke="{GOLD_L}" stroke-width="1.5" opacity="0.9"/>')
    return defs, b

# goat
d, b = goat_head("g")
GOAT_SIL = ('M60,40 C56,26 48,17 37,13 C40,22 46,30 50,44 Z M90,40 C94,26 102,17 113,13 C110,22 104,30 100,44 Z '
            'M50,55 C38,50 22,52 12,64 C22,72 38,72 52,66 Z M100,55 C112,50 128,52 138,64 C128,72 112,72 98,66 Z '
            'M75,31 C95,31 104,44 103,62 C102,80 97,95 93,107 C89,119 83,125 75,125 C67,125 61,119 57,107 C53,95 48,80 47,62 C46,44 55,31 75,31 Z')
def sil_shadow(path, dx=3, dy=6):
    return (f'<g transform="translate({dx},{dy})"><path d="{path}" fill="#000" opacity="0.13" stroke="#000" stroke-opacity="0.13" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="{path}" fill="#000" opacity="0.18"/></g>')
svg("goat", 150, 150, sil_shadow(GOAT_SIL) + b, d)
rd, rb = sel_ring("s")
svg("goat_selected", 150, 150, rb + b, d + rd)
d2, b2 = goat_head("k", grey=True)
cross = (f'<g stroke-linecap="round"><path d="M40,44 L110,114 M110,44 L40,114" stroke="#5a1410" stroke-width="17" opacity="0.6"/>'
         f'<path d="M40,44 L110,114 M110,44 L40,114" stroke="{RED}" stroke-width="11"/></g>')
svg("goat_killed", 150, 150, f'<g opacity="0.55">{b2}</g>' + cross, d2)
# tiger
d, b = tiger_head("t")
TIGER_SIL = ('M35,20 A18,18 0 1 0 35.1,20 Z M115,20 A18,18 0 1 0 115.1,20 Z '
             'M75,24 C106,24 128,42 131,70 L138,80 L130,84 L134,96 L124,98 C118,118 98,134 75,134 C52,134 32,118 26,98 L16,96 L20,84 L12,80 L19,70 C22,42 44,24 75,24 Z')
svg("tiger", 150, 150, sil_shadow(TIGER_SIL) + b, d)
rd, rb = sel_ring("s")
svg("tiger_selected", 150, 150, rb + b, d + rd)

# ---------------------------------------------------------------- board
def P(i): return 85 + 200 * i
def board():
    defs = (lin("bw", 0, 0, 970, 970, [(0, WOOD_L), (0.5, WOOD), (1, WOOD_D)])
            + lin("be", 0, 0, 0, 970, [(0, "#8d5c2e"), (1, "#5e3a1a")]))
    b = ['<rect x="0" y="0" width="970" height="970" rx="46" fill="url(#be)"/>',
         '<rect x="14" y="12" width="942" height="942" rx="36" fill="url(#bw)"/>',
         '<rect x="14" y="12" width="942" height="942" rx="36" fill="none" stroke="#f0c98e" stroke-width="3" opacity="0.55"/>']
    # wood grain: gentle wavy translucent strokes
    import math
    g = []
    for k in range(15):
        y = 40 + k * 63 + (k % 3) * 9
        a = 6 + (k * 7) % 9
        ph = k * 1.3
        pts = []
        for j in range(0, 21):
            x = 14 + j * 47.1
            yy = y + a * math.sin(j * 0.55 + ph)
            pts.append(f"{x:.0f},{yy:.0f}")
        col = "#7a4f28" if k % 2 else "#f3cf97"
        op = 0.16 if k % 2 else 0.22
        g.append(f'<polyline points="{" ".join(pts)}" fill="none" stroke="{col}" stroke-width="{3 + k % 3 * 2}" opacity="{op}" stroke-linecap="round"/>')
    b += g
    # an inset groove around the play area
    b.append(f'<rect x="{P(0)-46}" y="{P(0)-46}" width="{P(4)-P(0)+92}" height="{P(4)-P(0)+92}" rx="22" fill="none" stroke="{LINE}" stroke-width="3" opacity="0.35"/>')
    segs = []
    for i in range(5):
        segs.append((P(0), P(i), P(4), P(i)))
        segs.append((P(i), P(0), P(i), P(4)))
    def rc(r, c): return (P(c), P(r))
    for (a, bb) in [((0,0),(4,4)), ((0,4),(4,0)), ((0,2),(2,0)), ((0,2),(2,4)), ((2,0),(4,2)), ((2,4),(4,2))]:
        segs.append(rc(*a) + rc(*bb))
    d = " ".join(f"M{x1},{y1} L{x2},{y2}" for x1, y1, x2, y2 in segs)
    b.append(f'<path d="{d}" fill="none" stroke="#f3d3a0" stroke-width="9" stroke-linecap="round" opacity="0.45" transform="translate(1.5,3)"/>')
    b.append(f'<path d="{d}" fill="none" stroke="{LINE}" stroke-width="9" stroke-linecap="round"/>')
    svg("board", 970, 970, "\n".join(b), defs)
board()

# ---------------------------------------------------------------- point, threat, label
svg("point", 170, 170,
    '<circle cx="86" cy="88" r="22" fill="#000" opacity="0.18"/>'
    f'<circle cx="85" cy="85" r="20" fill="{LINE}"/>'
    '<circle cx="85" cy="85" r="14" fill="url(#pn)"/>'
    '<ellipse cx="80" cy="79" rx="5" ry="3.2" fill="#ffffff" opacity="0.35"/>',
    rad("pn", 80, 79, 16, [(0, "#b07a45"), (1, "#5e3a1c")]))
# A goat in danger: a red ring, and four dark-edged arrowheads in the corners that point at the
# goat, so that the mark reads by its shape as well as by its red.
def threat_arrows():
    out = []
    for sx, sy in [(1, 1), (-1, 1), (1, -1), (-1, -1)]:
        def pt(x, y):
            return f"{85 + sx * (x - 85):.0f},{85 + sy * (y - 85):.0f}"
        d = f"M{pt(5, 31)} L{pt(31, 5)} L{pt(44, 44)} Z"
        out.append(f'<path d="{d}" fill="#3a0d08" stroke="#3a0d08" stroke-width="7" stroke-linejoin="round"/>'
                   f'<path d="{d}" fill="{RED}" stroke="#ffd2c2" stroke-width="2" stroke-linejoin="round"/>')
    return "".join(out)
svg("threat", 170, 170,
    '<circle cx="85" cy="85" r="85" fill="url(#tg)"/>'
    f'<circle cx="85" cy="85" r="76" fill="none" stroke="{RED}" stroke-width="16" opacity="0.25"/>'
    f'<circle cx="85" cy="85" r="76" fill="none" stroke="#8e1a12" stroke-width="8"/>'
    f'<circle cx="85" cy="85" r="76" fill="none" stroke="{RED}" stroke-width="5.5"/>'
    '<circle cx="85" cy="85" r="77" fill="none" stroke="#ff9a7a" stroke-width="1.5" opacity="0.8"/>'
    + threat_arrows(),
    rad("tg", 85, 85, 85, [(0, RED, 0.0), (0.55, RED, 0.12), (0.85, RED, 0.45), (1, RED, 0)]))
svg("label", 64, 64,
    '<circle cx="33" cy="34.5" r="29" fill="#000" opacity="0.3"/>'
    f'<circle cx="32" cy="32" r="29" fill="{GOLD}"/>'
    '<circle cx="32" cy="32" r="24" fill="url(#lb)"/>'
    '<circle cx="32" cy="32" r="29" fill="none" stroke="#6b4a14" stroke-width="1.5"/>',
    rad("lb", 32, 24, 28, [(0, "#3a6a50"), (1, "#15291d")]))

# ---------------------------------------------------------------- scenery helpers
import math
def leaf(x, y, ang, L, w, fill, op=1.0, rib=None):
    d = f"M0,0 C{w},{-L*0.3:.0f} {w*0.6:.0f},{-L*0.8:.0f} 0,{-L} C{-w*0.6:.0f},{-L*0.8:.0f} {-w},{-L*0.3:.0f} 0,0 Z"
    s = f'<g transform="translate({x},{y}) rotate({ang})"><path d="{d}" fill="{fill}" opacity="{op}"/>'
    if rib:
        s += f'<path d="M0,-4 L0,{-L*0.9:.0f}" stroke="{rib}" stroke-width="{max(2, w/10):.0f}" opacity="{op*0.6:.2f}" stroke-linecap="round"/>'
    return s + "</g>"

def frond(x, y, base, spread, n, L, w, fill, op=1.0, rib=None):
    out = []
    for i in range(n):
        a = base - spread / 2 + spread * i / max(1, n - 1)
        l = L * (0.75 + 0.25 * math.cos((i - (n - 1) / 2) / max(1, n) * 2.2))
        out.append(leaf(x, y, a, round(l), w, fill, op, rib))
    return "".join(out)

def grass(x0, x1, ybase, h, fill, step=18, op=1.0, seed=1):
    pts = [f"{x0},{ybase}"]
    x = x0; k = seed
    while x < x1:
        k = (k * 1103515245 + 12345) & 0x7fffffff
        hh = h * (0.5 + (k % 100) / 200)
        lean = ((k >> 8) % 21) - 10
        pts.append(f"{x + step*0.35:.0f},{ybase - hh:.0f}" if False else f"{x + step/2 + lean:.0f},{ybase - hh:.0f}")
        pts.append(f"{x + step:.0f},{ybase}")
        x += step
    pts.append(f"{x1},{ybase+60}"); pts.append(f"{x0},{ybase+60}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" opacity="{op}"/>'

# ---------------------------------------------------------------- table
def table():
    defs = (lin("tb", 0, 0, 0, 1920, [(0, "#10221a"), (0.3, "#183226"), (0.53, "#1f3b2d"), (0.8, "#173024"), (1, "#0e1e16")])
            + rad("tl", 540, 1020, 820, [(0, "#3a6b50", 0.55), (0.6, "#2c5440", 0.25), (1, "#2c5440", 0)]))
    b = ['<rect width="1080" height="1920" fill="url(#tb)"/>',
         '<rect width="1080" height="1920" fill="url(#tl)"/>']
    # faint leaves near the edges, kept dark
    b.append(frond(1080, 0, 215, 80, 5, 330, 60, "#0c1b14", 0.8))
    b.append(frond(1080, 1920, -35, 70, 5, 300, 60, "#0c1b14", 0.75))
    b.append(frond(0, 1920, 35, 70, 5, 300, 60, "#0c1b14", 0.75))
    b.append(frond(0, 560, 110, 50, 3, 200, 46, "#2a5240", 0.35, "#1a3326"))
    b.append(frond(1080, 1480, -70, 50, 3, 200, 46, "#2a5240", 0.35, "#1a3326"))
    # the board's shadow
    for i, (g, op) in enumerate([(34, 0.06), (24, 0.08), (14, 0.12), (6, 0.16)]):
        b.append(f'<rect x="{55-g}" y="{535-g+16}" width="{970+2*g}" height="{970+2*g}" rx="{46+g}" fill="#000" opacity="{op}"/>')
    # the stats bar at the bottom
    b.append('<rect x="34" y="1584" width="1012" height="188" rx="30" fill="#07120c" opacity="0.35"/>')
    b.append(f'<rect x="34" y="1584" width="1012" height="188" rx="30" fill="none" stroke="{GOLD}" stroke-width="2.5" opacity="0.35"/>')
    # a thin gold rule under the top texts
    b.append(f'<path d="M140,338 L940,338" stroke="{GOLD}" stroke-width="2.5" opacity="0.3" stroke-linecap="round"/>')
    b.append(f'<circle cx="540" cy="338" r="6" fill="{GOLD}" opacity="0.45"/>')
    svg("table", 1080, 1920, "\n".join(b), defs)
table()

# The same table for a screen wider than tall: the board on the left, and on its right the
# counts with their rule, and the record's bar, where the game screen puts them there.
def table_wide():
    defs = (lin("tbw", 0, 0, 0, 1080, [(0, "#10221a"), (0.3, "#183226"), (0.53, "#1f3b2d"), (0.8, "#173024"), (1, "#0e1e16")])
            + rad("tlw", 540, 540, 820, [(0, "#3a6b50", 0.55), (0.6, "#2c5440", 0.25), (1, "#2c5440", 0)]))
    b = ['<rect width="1920" height="1080" fill="url(#tbw)"/>',
         '<rect width="1920" height="1080" fill="url(#tlw)"/>']
    b.append(frond(1920, 0, 215, 80, 5, 330, 60, "#0c1b14", 0.8))
    b.append(frond(1920, 1080, -35, 70, 5, 300, 60, "#0c1b14", 0.75))
    b.append(frond(0, 1080, 35, 70, 5, 300, 60, "#0c1b14", 0.75))
    b.append(frond(1080, 0, 180, 50, 3, 200, 46, "#2a5240", 0.35, "#1a3326"))
    for i, (g, op) in enumerate([(34, 0.06), (24, 0.08), (14, 0.12), (6, 0.16)]):
        b.append(f'<rect x="{55-g}" y="{55-g+16}" width="{970+2*g}" height="{970+2*g}" rx="{46+g}" fill="#000" opacity="{op}"/>')
    b.append('<rect x="1095" y="645" width="810" height="150" rx="24" fill="#07120c" opacity="0.35"/>')
    b.append(f'<rect x="1095" y="645" width="810" height="150" rx="24" fill="none" stroke="{GOLD}" stroke-width="2.5" opacity="0.35"/>')
    b.append(f'<path d="M1180,388 L1820,388" stroke="{GOLD}" stroke-width="2.5" opacity="0.3" stroke-linecap="round"/>')
    b.append(f'<circle cx="1500" cy="388" r="6" fill="{GOLD}" opacity="0.45"/>')
    svg("table_wide", 1920, 1080, "\n".join(b), defs)
table_wide()

# ---------------------------------------------------------------- buttons
def gold_button(name, w, h, extra="", rx=26):
    defs = (lin(name + "b", 0, 8, 0, h - 14, [(0, "#fbe08f"), (0.45, GOLD), (1, "#dc9a32")])
            + lin(name + "h", 0, 10, 0, h * 0.5, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)]))
    b = (f'<rect x="2" y="10" width="{w-4}" height="{h-12}" rx="{rx}" fill="#000" opacity="0.25"/>'
         f'<rect x="4" y="8" width="{w-8}" height="{h-14}" rx="{rx}" fill="#8a5418"/>'
         f'<rect x="4" y="4" width="{w-8}" height="{h-16}" rx="{rx}" fill="url(#{name}b)" stroke="#8a5418" stroke-width="4"/>'
         f'<rect x="12" y="9" width="{w-24}" height="{(h-16)*0.42:.0f}" rx="{rx-8}" fill="url(#{name}h)"/>'
         f'<rect x="8" y="8" width="{w-16}" height="{h-24}" rx="{rx-4}" fill="none" stroke="#fff3c4" stroke-width="2" opacity="0.6"/>'
         + extra)
    svg(name, w, h, b, defs)

gold_button("button", 560, 140)
arrow = (f'<path d="M98,64 L58,64 M74,44 L54,64 L74,84" fill="none" stroke="#fff3c4" stroke-width="16" stroke-linecap="round" stroke-linejoin="round" opacity="0.6" transform="translate(0,2)"/>'
         f'<path d="M100,64 L58,64 M76,42 L54,64 L76,86" fill="none" stroke="{LINE}" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>')
arrow = arrow.replace("M98,64 L58,64", "M106,64 L58,64").replace("M100,64 L58,64", "M106,64 L58,64")
gold_button("button_back", 160, 140, arrow.replace("translate(0,2)", "translate(0,3)").replace('M','M',1), rx=28)

def count_button(name, selected):
    w, h, rx = 420, 140, 30
    if selected:
        top, bot, rim, glow = "#ea8a2c", "#b9591a", GOLD, True
    else:
        top, bot, rim, glow = "#93602f", "#5f3b1c", "#e0b77c", False
    defs = (lin(name + "b", 0, 8, 0, h - 14, [(0, top), (1, bot)])
            + lin(name + "h", 0, 10, 0, h * 0.5, [(0, "#ffffff", 0.22), (1, "#ffffff", 0)]))
    b = ""
    if glow:
        b += (f'<rect x="0" y="0" width="{w}" height="{h}" rx="{rx+4}" fill="{GOLD}" opacity="0.25"/>')
    b += (f'<rect x="4" y="10" width="{w-8}" height="{h-14}" rx="{rx}" fill="#000" opacity="0.3"/>'
          f'<rect x="6" y="6" width="{w-12}" height="{h-16}" rx="{rx}" fill="url(#{name}b)" stroke="{rim}" stroke-width="{6 if selected else 4}"/>'
          f'<rect x="16" y="12" width="{w-32}" height="{(h-16)*0.4:.0f}" rx="{rx-10}" fill="url(#{name}h)"/>')
    if selected:
        # a small gold star-like check mark at the right end
        b += (f'<circle cx="{w-52}" cy="{h/2-4}" r="20" fill="{GOLD}" stroke="#8a5418" stroke-width="3"/>'
              f'<path d="M{w-62},{h/2-4} L{w-54},{h/2+4} L{w-41},{h/2-12}" fill="none" stroke="{LINE}" stroke-width="5.5" stroke-linecap="round" stroke-linejoin="round"/>')
    svg(name, w, h, b, defs)
count_button("count", False)
count_button("count_selected", True)

# The chosen level: a lit button of the level row's own size, its check mark on the top right
# corner, clear of the level's name.
def level_selected():
    name, w, h, rx = "level_selected", 240, 120, 26
    defs = (lin(name + "b", 0, 8, 0, h - 10, [(0, "#ea8a2c"), (1, "#b9591a")])
            + lin(name + "h", 0, 16, 0, h * 0.5, [(0, "#ffffff", 0.22), (1, "#ffffff", 0)]))
    b = (f'<rect x="0" y="10" width="{w-10}" height="{h-10}" rx="{rx+4}" fill="{GOLD}" opacity="0.25"/>'
         f'<rect x="4" y="20" width="{w-18}" height="{h-22}" rx="{rx}" fill="#000" opacity="0.3"/>'
         f'<rect x="6" y="16" width="{w-22}" height="{h-24}" rx="{rx}" fill="url(#{name}b)" stroke="{GOLD}" stroke-width="5"/>'
         f'<rect x="16" y="22" width="{w-42}" height="{(h-24)*0.4:.0f}" rx="{rx-10}" fill="url(#{name}h)"/>'
         f'<circle cx="{w-22}" cy="22" r="19" fill="{GOLD}" stroke="#8a5418" stroke-width="3"/>'
         f'<path d="M{w-31},22 L{w-24},29 L{w-12},15" fill="none" stroke="{LINE}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    svg(name, w, h, b, defs)
level_selected()

# ---------------------------------------------------------------- turn pills
def head_in(frame_svg, cx, cy, size):
    s = size / 150
    return f'<g transform="translate({cx - 75*s:.2f},{cy - 75*s:.2f}) scale({s:.4f})">{frame_svg}</g>'

def pill(name, head, defs_h, rim):
    w, h = 360, 110
    defs = lin(name + "b", 0, 0, 0, h, [(0, "#24483a"), (1, "#142a1f")]) + defs_h
    b = (f'<rect x="3" y="7" width="{w-6}" height="{h-8}" rx="{(h-8)/2}" fill="#000" opacity="0.3"/>'
         f'<rect x="4" y="4" width="{w-8}" height="{h-10}" rx="{(h-10)/2}" fill="url(#{name}b)" stroke="{rim}" stroke-width="4"/>'
         f'<rect x="18" y="10" width="{w-36}" height="30" rx="15" fill="#ffffff" opacity="0.06"/>'
         f'<circle cx="56" cy="54" r="40" fill="#0d1d15" opacity="0.55"/>'
         f'<circle cx="56" cy="54" r="40" fill="none" stroke="{rim}" stroke-width="2.5" opacity="0.7"/>'
         + head_in(head, 56, 55, 92))
    svg(name, w, h, b, defs)
dg, bg_ = goat_head("pg")
pill("turn_goat", bg_, dg, CREAM)
dt, bt = tiger_head("pt")
pill("turn_tiger", bt, dt, ORANGE)

# ---------------------------------------------------------------- game-over shade
def shade():
    # the card runs from y 400 to 1560: room for the result, the scores, two share buttons and
    # "Play again"
    defs = (lin("sp", 0, 400, 0, 1560, [(0, "#fbf3df"), (1, "#efdcb4")])
            + lin("sw", 70, 400, 1010, 1560, [(0, WOOD_L), (0.5, WOOD), (1, WOOD_D)]))
    b = ['<rect width="1080" height="1920" fill="#06100b" opacity="0.62"/>',
         '<rect x="58" y="404" width="964" height="1170" rx="48" fill="#000" opacity="0.25"/>',
         '<rect x="62" y="400" width="956" height="1162" rx="46" fill="#000" opacity="0.25"/>',
         '<rect x="70" y="400" width="940" height="1150" rx="42" fill="url(#sw)" stroke="#5e3a1a" stroke-width="4"/>',
         '<rect x="92" y="422" width="896" height="1106" rx="28" fill="url(#sp)"/>',
         f'<rect x="108" y="438" width="864" height="1074" rx="20" fill="none" stroke="{GOLD_D}" stroke-width="3" opacity="0.8"/>',
         f'<path d="M300,640 L780,640" stroke="{GOLD_D}" stroke-width="3" stroke-linecap="round" opacity="0.7"/>',
         f'<path d="M540,628 L552,640 L540,652 L528,640 Z" fill="{GOLD_D}"/>',
         f'<path d="M300,1095 L780,1095" stroke="{GOLD_D}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>']
    # corner ornaments on the wooden frame
    for x, y in [(106, 436), (974, 436), (106, 1514), (974, 1514)]:
        b.append(f'<circle cx="{x}" cy="{y}" r="9" fill="{GOLD}" stroke="#8a5418" stroke-width="2"/>')
    svg("shade", 1080, 1920, "\n".join(b), defs)
shade()

# The game-over card for a screen wider than tall: the outcome on the left of a wide card, the
# scores and what comes next on its right.
def shade_wide():
    defs = (lin("spw", 0, 110, 0, 970, [(0, "#fbf3df"), (1, "#efdcb4")])
            + lin("sww", 90, 110, 1830, 970, [(0, WOOD_L), (0.5, WOOD), (1, WOOD_D)]))
    b = ['<rect width="1920" height="1080" fill="#06100b" opacity="0.62"/>',
         '<rect x="78" y="114" width="1764" height="870" rx="48" fill="#000" opacity="0.25"/>',
         '<rect x="82" y="110" width="1756" height="862" rx="46" fill="#000" opacity="0.25"/>',
         '<rect x="90" y="110" width="1740" height="860" rx="42" fill="url(#sww)" stroke="#5e3a1a" stroke-width="4"/>',
         '<rect x="112" y="132" width="1696" height="816" rx="28" fill="url(#spw)"/>',
         f'<rect x="128" y="148" width="1664" height="784" rx="20" fill="none" stroke="{GOLD_D}" stroke-width="3" opacity="0.8"/>',
         f'<path d="M330,420 L710,420" stroke="{GOLD_D}" stroke-width="3" stroke-linecap="round" opacity="0.7"/>',
         f'<path d="M520,408 L532,420 L520,432 L508,420 Z" fill="{GOLD_D}"/>',
         f'<path d="M960,200 L960,880" stroke="{GOLD_D}" stroke-width="3" stroke-linecap="round" opacity="0.4"/>',
         f'<path d="M1210,380 L1590,380" stroke="{GOLD_D}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>']
    for x, y in [(126, 146), (1794, 146), (126, 934), (1794, 934)]:
        b.append(f'<circle cx="{x}" cy="{y}" r="9" fill="{GOLD}" stroke="#8a5418" stroke-width="2"/>')
    svg("shade_wide", 1920, 1080, "\n".join(b), defs)
shade_wide()

# ---------------------------------------------------------------- scenes
def side_goat(x, y, s=1.0, flip=False, graze=False, p=""):
    """A goat seen from the side, facing right; (x, y) is the point between its hooves."""
    o = GOAT_OUT
    legs = "M-34,-32 L-36,-2 M-22,-32 L-20,-2 M22,-32 L24,-2 M34,-32 L32,-2"
    if graze:
        body = ("M-44,-60 C-30,-70 10,-68 30,-66 C44,-64 54,-56 62,-44 C68,-36 74,-26 78,-16 "
                "C80,-10 76,-6 70,-8 C64,-10 58,-16 54,-22 C48,-26 44,-28 38,-28 C20,-25 -16,-25 -32,-28 "
                "C-44,-30 -50,-42 -44,-60 Z")
        horn = "M62,-44 C62,-58 56,-66 48,-68 C52,-60 54,-52 54,-42 Z"
        ear = "M60,-38 C52,-36 46,-32 43,-26 C51,-27 57,-31 62,-34 Z"
        eye = (69, -29); beard = ""
    else:
        body = ("M-44,-60 C-30,-70 10,-68 32,-66 C40,-76 46,-96 54,-106 C60,-112 70,-110 76,-102 "
                "L86,-88 C88,-82 84,-78 78,-78 C72,-78 66,-80 62,-80 C58,-70 54,-58 50,-48 "
                "C48,-36 40,-28 28,-27 C8,-25 -16,-25 -32,-28 C-44,-30 -50,-42 -44,-60 Z")
        horn = "M57,-106 C51,-120 41,-126 31,-124 C39,-120 47,-112 51,-101 Z"
        ear = "M62,-98 C54,-96 46,-92 42,-86 C50,-86 58,-89 64,-93 Z"
        eye = (69, -98); beard = f'<path d="M76,-79 C76,-71 74,-65 70,-61 C68,-67 68,-73 69,-79 Z" fill="{GOAT_SH}"/>'
    g = f'''
<path d="{legs}" stroke="{o}" stroke-width="10" fill="none" stroke-linecap="round"/>
<path d="{legs}" stroke="{CREAM}" stroke-width="4.5" fill="none" stroke-linecap="round"/>
<g stroke="{o}" stroke-width="3" stroke-linejoin="round">
 <path d="M-44,-58 C-54,-66 -54,-76 -48,-78 C-46,-70 -42,-66 -38,-64 Z" fill="{CREAM}"/>
 <path d="{horn}" fill="{HORN}"/>
 <path d="{body}" fill="{CREAM}"/>
 <path d="{ear}" fill="{GOAT_SH}"/>
 {beard}
</g>
<path d="M-30,-32 C-10,-27 14,-27 30,-32" fill="none" stroke="{GOAT_SH}" stroke-width="5" stroke-linecap="round"/>
<circle cx="{eye[0]}" cy="{eye[1]}" r="3.4" fill="#2b2119"/>
'''
    sx = -s if flip else s
    return f'<g transform="translate({x},{y}) scale({sx},{s})">{g}</g>'

def star_dots(seed, n, x0, x1, y0, y1, col, rmax=3.0, op=0.8):
    out = []; k = seed
    for i in range(n):
        k = (k * 1103515245 + 12345) & 0x7fffffff; x = x0 + k % (x1 - x0)
        k = (k * 1103515245 + 12345) & 0x7fffffff; y = y0 + k % (y1 - y0)
        k = (k * 1103515245 + 12345) & 0x7fffffff; r = 1 + (k % 100) / 100 * (rmax - 1)
        out.append(f'<circle cx="{x}" cy="{y}" r="{r:.1f}" fill="{col}" opacity="{op * (0.4 + (k % 7) / 10):.2f}"/>')
    return "".join(out)

def firefly(x, y, r=5):
    return (f'<circle cx="{x}" cy="{y}" r="{r*4}" fill="{GOLD}" opacity="0.08"/>'
            f'<circle cx="{x}" cy="{y}" r="{r*2}" fill="{GOLD}" opacity="0.18"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="{GOLD_L}" opacity="0.9"/>')

def board_watermark(cx, cy, step, op, col):
    x0, y0 = cx - 2 * step, cy - 2 * step
    P2 = lambda i: i * step
    segs = []
    for i in range(5):
        segs.append((0, P2(i), P2(4), P2(i))); segs.append((P2(i), 0, P2(i), P2(4)))
    for (a, b) in [((0,0),(4,4)), ((0,4),(4,0)), ((0,2),(2,0)), ((0,2),(2,4)), ((2,0),(4,2)), ((2,4),(4,2))]:
        segs.append((P2(a[1]), P2(a[0]), P2(b[1]), P2(b[0])))
    d = " ".join(f"M{x1+x0:.0f},{y1+y0:.0f} L{x2+x0:.0f},{y2+y0:.0f}" for x1, y1, x2, y2 in segs)
    return f'<path d="{d}" fill="none" stroke="{col}" stroke-width="6" stroke-linecap="round" opacity="{op}"/>'

def hills(y, amp, col, seed, op=1.0, n=6, w=1080, bottom=1940):
    import random
    rnd = random.Random(seed)
    pts = [(-20, y)]
    xs = [-20 + i * (w + 40) / n for i in range(n + 1)]
    d = f"M-20,{bottom} L-20,{y}"
    prev = (-20, y)
    for i in range(1, n + 1):
        x = xs[i]; yy = y + rnd.uniform(-amp, amp)
        cx = (prev[0] + x) / 2
        d += f" C{cx:.0f},{prev[1]:.0f} {cx:.0f},{yy:.0f} {x:.0f},{yy:.0f}"
        prev = (x, yy)
    d += f" L{w + 20},{bottom} Z"
    return f'<path d="{d}" fill="{col}" opacity="{op}"/>'

def menu_bg():
    defs = (lin("mb", 0, 0, 0, 1920, [(0, "#0f2219"), (0.45, "#1f3b2d"), (0.75, "#24473a"), (1, "#132a1f")])
            + rad("mm", 860, 190, 260, [(0, "#f6e7b0", 0.35), (0.4, GOLD, 0.1), (1, GOLD, 0)])
            + rad("mc", 540, 1100, 700, [(0, "#3a6b50", 0.35), (1, "#3a6b50", 0)]))
    b = ['<rect width="1080" height="1920" fill="url(#mb)"/>',
         '<rect width="1080" height="1920" fill="url(#mc)"/>',
         star_dots(7, 40, 20, 1060, 20, 560, "#f6f1e4", 2.6, 0.5),
         '<circle cx="860" cy="190" r="260" fill="url(#mm)"/>',
         '<circle cx="860" cy="190" r="62" fill="#f6e7b0" opacity="0.9"/>',
         '<circle cx="884" cy="176" r="54" fill="#1a3428" opacity="0.92"/>',  # a crescent
         board_watermark(540, 1130, 190, 0.07, "#f6f1e4"),
         hills(1600, 40, "#1f4233", 3),
         hills(1690, 35, "#173427", 5),
         side_goat(170, 1660, 1.0, False, True),
         side_goat(320, 1690, 0.8, True, False),
         hills(1790, 25, "#10251b", 9),
         grass(-20, 1100, 1800, 60, "#10251b", 22, 1.0, 4),
         frond(0, 0, 150, 70, 5, 300, 56, "#0b1a12", 0.9, "#183226"),
         frond(1080, 1920, -40, 70, 4, 260, 54, "#0b1a12", 0.9, "#183226"),
         frond(0, 1920, 40, 60, 3, 200, 44, "#0b1a12", 0.9),
         firefly(120, 760, 4), firefly(970, 980, 5), firefly(90, 1330, 4), firefly(1000, 1460, 3.5), firefly(760, 1580, 4)]
    svg("menu_bg", 1080, 1920, "\n".join(b), defs)
menu_bg()

# The menu's night for a screen wider than tall: the moon over the title on the left, the
# board's watermark behind the buttons on the right, the goats grazing on the hills below.
def menu_bg_wide():
    defs = (lin("mbw", 0, 0, 0, 1080, [(0, "#0f2219"), (0.45, "#1f3b2d"), (0.75, "#24473a"), (1, "#132a1f")])
            + rad("mmw", 860, 150, 260, [(0, "#f6e7b0", 0.35), (0.4, GOLD, 0.1), (1, GOLD, 0)])
            + rad("mcw", 1380, 560, 700, [(0, "#3a6b50", 0.35), (1, "#3a6b50", 0)]))
    b = ['<rect width="1920" height="1080" fill="url(#mbw)"/>',
         '<rect width="1920" height="1080" fill="url(#mcw)"/>',
         star_dots(11, 60, 20, 1900, 20, 330, "#f6f1e4", 2.6, 0.5),
         '<circle cx="860" cy="150" r="260" fill="url(#mmw)"/>',
         '<circle cx="860" cy="150" r="62" fill="#f6e7b0" opacity="0.9"/>',
         '<circle cx="884" cy="136" r="54" fill="#1a3428" opacity="0.92"/>',
         board_watermark(1380, 560, 190, 0.07, "#f6f1e4"),
         hills(880, 30, "#1f4233", 3, n=10, w=1920, bottom=1100),
         hills(950, 25, "#173427", 5, n=10, w=1920, bottom=1100),
         side_goat(150, 960, 1.0, False, True),
         side_goat(300, 985, 0.8, True, False),
         hills(1020, 18, "#10251b", 9, n=10, w=1920, bottom=1100),
         grass(-20, 1940, 1030, 50, "#10251b", 22, 1.0, 4),
         frond(0, 0, 150, 70, 5, 260, 52, "#0b1a12", 0.9, "#183226"),
         frond(1920, 1080, -40, 70, 4, 240, 50, "#0b1a12", 0.9, "#183226"),
         frond(0, 1080, 40, 60, 3, 180, 40, "#0b1a12", 0.9),
         firefly(110, 620, 4), firefly(1010, 300, 5), firefly(920, 760, 4), firefly(1860, 460, 3.5), firefly(1050, 980, 4)]
    svg("menu_bg_wide", 1920, 1080, "\n".join(b), defs)
menu_bg_wide()

def splash():
    dt, bt = tiger_head("st")
    defs = (lin("sb", 0, 0, 0, 1920, [(0, "#0d1f16"), (0.4, "#1a3528"), (0.62, "#2c5440"), (0.66, "#3a6148"), (1, "#16301f")])
            + rad("sm", 540, 380, 420, [(0, "#fbe9b0", 0.45), (0.35, GOLD, 0.18), (1, GOLD, 0)])
            + lin("smd", 0, 250, 0, 510, [(0, "#fff4cf"), (1, "#f2cf74")])
            + rad("sh", 540, 1200, 620, [(0, GOLD, 0.16), (1, GOLD, 0)])
            + dt)
    b = ['<rect width="1080" height="1920" fill="url(#sb)"/>',
         star_dots(11, 60, 20, 1060, 20, 640, "#f6f1e4", 2.8, 0.6),
         '<circle cx="540" cy="380" r="420" fill="url(#sm)"/>',
         '<circle cx="540" cy="380" r="130" fill="url(#smd)"/>',
         '<circle cx="505" cy="345" r="22" fill="#e2b65c" opacity="0.35"/><circle cx="585" cy="425" r="30" fill="#e2b65c" opacity="0.3"/><circle cx="570" cy="330" r="12" fill="#e2b65c" opacity="0.3"/>',
         '<rect x="0" y="580" width="1080" height="1240" fill="url(#sh)"/>',
         hills(1170, 50, "#2a5240", 21, 1.0, 5),
         side_goat(210, 1175, 0.95, False, True),
         side_goat(360, 1150, 1.1, True, False),
         side_goat(830, 1190, 0.9, True, True),
         hills(1290, 40, "#1f4233", 22, 1.0, 5),
         frond(-10, 1500, 60, 80, 5, 280, 60, "#17332a", 1.0, "#24483a"),
         frond(1090, 1500, -60, 80, 5, 280, 60, "#17332a", 1.0, "#24483a"),
         # the big tiger rising from the grass
         head_in(bt, 540, 1500, 600),
         grass(-20, 1100, 1800, 110, "#1a3a2a", 26, 1.0, 13),
         # paws on the grass line
         f'<g stroke="{STRIPE}" stroke-width="6" stroke-linejoin="round">'
         f'<ellipse cx="370" cy="1745" rx="92" ry="54" fill="{ORANGE}"/><ellipse cx="710" cy="1745" rx="92" ry="54" fill="{ORANGE}"/></g>'
         f'<path d="M340,1770 L344,1794 M372,1774 L372,1798 M404,1770 L400,1794 M680,1770 L684,1794 M712,1774 L712,1798 M744,1770 L740,1794" stroke="{STRIPE}" stroke-width="6" stroke-linecap="round"/>'
         f'<path d="M300,1720 C318,1716 330,1722 338,1732 M690,1712 C706,1708 720,1714 728,1724" stroke="{STRIPE}" stroke-width="10" stroke-linecap="round" fill="none"/>',
         grass(-20, 1100, 1880, 70, "#112a1e", 20, 1.0, 17),
         '<rect x="0" y="1880" width="1080" height="40" fill="#112a1e"/>',
         frond(0, 0, 150, 70, 5, 320, 58, "#09170f", 0.95, "#183226"),
         frond(1080, 0, 210, 70, 5, 320, 58, "#09170f", 0.95, "#183226"),
         firefly(150, 1020, 4), firefly(930, 1060, 5), firefly(880, 640, 3.5), firefly(200, 600, 3.5)]
    svg("splash", 1080, 1920, "\n".join(b), defs)
splash()

def icon():
    dt, bt = tiger_head("it")
    dg, bg2 = goat_head("ig")
    defs = (lin("iw", 0, 0, 256, 256, [(0, WOOD_L), (1, WOOD_D)]) + dt + dg)
    lines = board_watermark(128, 126, 48, 0.75, LINE)
    b = ('<rect x="4" y="6" width="248" height="248" rx="52" fill="#000" opacity="0.25"/>'
         f'<rect x="4" y="4" width="248" height="244" rx="50" fill="{FOREST1}"/>'
         '<rect x="16" y="16" width="224" height="220" rx="40" fill="url(#iw)"/>'
         f'{lines}'
         '<rect x="16" y="16" width="224" height="220" rx="40" fill="none" stroke="#4a2e17" stroke-width="4"/>'
         + head_in(bt, 108, 110, 190)
         + head_in(bg2, 190, 178, 118))
    svg("icon", 256, 256, b, defs)
icon()

# the same button drawn at the other two shapes it is used at, since the rasteriser keeps the
# aspect ratio of the viewBox
gold_button("button_short", 420, 140)
gold_button("button_small", 160, 140, rx=28)

# ---------------------------------------------------------------- a selected goat's moves
def move_mark():
    # a leaf-green ring on the empty point, with a dark outline that reads on the light wood and a
    # cream one inside it that reads across the dark lines; the point itself shows through
    b = (f'<circle cx="86" cy="89" r="46" fill="none" stroke="#000" stroke-width="12" opacity="0.25"/>'
         f'<circle cx="85" cy="85" r="32" fill="#7fdc9c" opacity="0.35"/>'
         f'<circle cx="85" cy="85" r="44" fill="none" stroke="{FOREST0}" stroke-width="16"/>'
         f'<circle cx="85" cy="85" r="44" fill="none" stroke="#7fdc9c" stroke-width="8"/>'
         f'<circle cx="85" cy="85" r="34" fill="none" stroke="{CREAM}" stroke-width="3"/>')
    svg("move_mark", 170, 170, b)
move_mark()

# ---------------------------------------------------------------- the move under way
def turn_moving():
    # the turn pill's own outline, filled dark: laid over the lit pill and faded in and out
    w, h = 360, 110
    svg("turn_moving", w, h,
        f'<rect x="2" y="2" width="{w-4}" height="{h-6}" rx="{(h-6)/2}" fill="#0d1d15"/>')
turn_moving()

# ---------------------------------------------------------------- the keyboard's focus
def focus_ring():
    # a cream ring wide enough to go round a piece on its point, with a dark outline that reads on
    # the light wood and on the cream goats, and gold ticks at the four quarters that tell it from
    # the green move marks
    c = 100
    b = (f'<circle cx="{c}" cy="{c}" r="86" fill="none" stroke="{FOREST0}" stroke-width="16"/>'
         f'<circle cx="{c}" cy="{c}" r="86" fill="none" stroke="{CREAM}" stroke-width="8"/>')
    for x1, y1, x2, y2 in [(c, 8, c, 34), (c, 166, c, 192), (8, c, 34, c), (166, c, 192, c)]:
        b += (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{FOREST0}" stroke-width="16" '
              f'stroke-linecap="round"/>'
              f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{GOLD}" stroke-width="8" '
              f'stroke-linecap="round"/>')
    svg("focus_ring", 200, 200, b)
focus_ring()
