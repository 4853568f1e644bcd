"""The battle's figures, drawn as SVG: heroes of the four army types, the soldier and the chief.

Every figure is drawn around its feet at (0, 0), with y growing downward as in SVG, a standing hero
about 110 pixels tall before its unit's scale. A pose is a small dict of numbers (bob, step, arm angles, lean), so that one
drawing serves every frame of every motion. Views: "front" faces the camera, "back" faces away, "side"
faces to the right; the left side is the right one mirrored by the animation clips.
"""

import math

OUT = "#22283d"
SKIN = "#f1c7a0"
STEEL = "#c3cbd6"
STEEL_DARK = "#8a94a6"
GOLD = "#f2c14e"
WOOD = "#8a5a36"
WOOD_DARK = "#6b4226"
LEATHER = "#a0683f"
CREAM = "#f6eedb"
PANTS = "#4a3b32"
HORSE = "#9b6b43"
HORSE_DARK = "#7a5234"
MANE = "#3b2a1e"

TEAMS = {
    "A": {"main": "#3f7fd9", "dark": "#2c5aa0", "light": "#9cc2f2"},
    "B": {"main": "#e2574c", "dark": "#a8352d", "light": "#f5a59b"},
}


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def line(x1, y1, x2, y2, color, width, outline=True):
    """A stroke with round ends, outlined by a wider dark stroke beneath it."""
    d = f'M{f(x1)} {f(y1)}L{f(x2)} {f(y2)}'
    s = ""
    if outline:
        s += f'<path d="{d}" stroke="{OUT}" stroke-width="{f(width + 5)}" stroke-linecap="round" fill="none"/>'
    s += f'<path d="{d}" stroke="{color}" stroke-width="{f(width)}" stroke-linecap="round" fill="none"/>'
    return s


def circle(x, y, r, fill, sw=3):
    return f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{fill}" stroke="{OUT}" stroke-width="{sw}"/>'


def ellipse(x, y, rx, ry, fill, sw=3, opacity=None):
    o = f' fill-opacity="{opacity}"' if opacity is not None else ""
    stroke = f' stroke="{OUT}" stroke-width="{sw}"' if sw else ""
    return f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{o}{stroke}/>'


def rect(x, y, w, h, fill, r=3, sw=3):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" fill="{fill}" '
            f'stroke="{OUT}" stroke-width="{sw}"/>')


def poly(points, fill, sw=3):
    d = "M" + "L".join(f"{f(x)} {f(y)}" for x, y in points) + "Z"
    stroke = f' stroke="{OUT}" stroke-width="{sw}" stroke-linejoin="round"' if sw else ""
    return f'<path d="{d}" fill="{fill}"{stroke}/>'


def group(content, transform):
    return f'<g transform="{transform}">{content}</g>'


def arm_end(sx, sy, angle, length, mirror=1):
    """The hand of an arm from the shoulder: angle 0 hangs down, 90 points ahead (+x), 180 points up."""
    a = math.radians(angle)
    return sx + mirror * math.sin(a) * length, sy + math.cos(a) * length


# ---- Weapons, drawn from the hand along a direction.

def sword(hx, hy, angle, mirror=1, length=30):
    tx, ty = arm_end(hx, hy, angle, length, mirror)
    gx1, gy1 = arm_end(hx, hy, angle + 90, 7, mirror)
    gx2, gy2 = arm_end(hx, hy, angle - 90, 7, mirror)
    bx, by = arm_end(hx, hy, angle, 4, mirror)
    return line(bx, by, tx, ty, STEEL, 5) + line(gx1, gy1, gx2, gy2, GOLD, 4)


def spear(hx, hy, angle, mirror=1, length=40, back=14):
    tx, ty = arm_end(hx, hy, angle, length, mirror)
    ex, ey = arm_end(hx, hy, angle + 180, back, mirror)
    px, py = arm_end(hx, hy, angle, length + 9, mirror)
    l1x, l1y = arm_end(tx, ty, angle + 90, 4, mirror)
    l2x, l2y = arm_end(tx, ty, angle - 90, 4, mirror)
    return line(ex, ey, tx, ty, WOOD, 4) + poly([(l1x, l1y), (px, py), (l2x, l2y)], STEEL, 2.5)


def lance(hx, hy, angle, team, mirror=1):
    s = spear(hx, hy, angle, mirror, length=40, back=14)
    # A pennant just behind the point.
    ax, ay = arm_end(hx, hy, angle, 32, mirror)
    bx, by = arm_end(hx, hy, angle, 22, mirror)
    cx, cy = arm_end(ax, ay, angle - 90, 12, mirror)
    return s + poly([(ax, ay), (bx, by), (cx, cy)], team["light"], 2)


def bow(hx, hy, angle, mirror=1, drawn=0.0):
    """A bow held at the hand, across the direction of the arm; drawn pulls its string back."""
    ux, uy = arm_end(hx, hy, angle + 90, 20, mirror)
    lx, ly = arm_end(hx, hy, angle - 90, 20, mirror)
    cx, cy = arm_end(hx, hy, angle, 10, mirror)
    sx, sy = arm_end(hx, hy, angle + 180, 2 + drawn * 12, mirror)
    d = f"M{f(ux)} {f(uy)}Q{f(cx)} {f(cy)} {f(lx)} {f(ly)}"
    return (f'<path d="{d}" stroke="{OUT}" stroke-width="8" fill="none" stroke-linecap="round"/>'
            f'<path d="{d}" stroke="{WOOD}" stroke-width="4" fill="none" stroke-linecap="round"/>'
            f'<path d="M{f(ux)} {f(uy)}L{f(sx)} {f(sy)}L{f(lx)} {f(ly)}" stroke="{CREAM}" '
            f'stroke-width="1.5" fill="none"/>')


def shield(x, y, team, r=13):
    return (circle(x, y, r, team["main"]) + circle(x, y, r - 4.5, team["dark"], 0) +
            circle(x, y, 3.5, GOLD, 2))


# ---- A person.

def head(view, hx, hy, team, kit):
    s = ""
    hood = kit.get("hood")
    if hood:
        s += circle(hx, hy, 19, team["dark"])
        if view == "front":
            s += ellipse(hx, hy + 2, 12, 12, SKIN, 0)
        elif view == "side":
            s += ellipse(hx + 6, hy + 2, 9, 11, SKIN, 0)
    else:
        s += circle(hx, hy, 17, SKIN)
    if view == "front":
        s += ellipse(hx - 6, hy + 1, 2.4, 3.2, OUT, 0) + ellipse(hx + 6, hy + 1, 2.4, 3.2, OUT, 0)
        s += ellipse(hx - 10, hy + 7, 3, 2, "#f29b8e", 0, 0.7) + ellipse(hx + 10, hy + 7, 3, 2, "#f29b8e", 0, 0.7)
    elif view == "side":
        s += ellipse(hx + 9, hy + 1, 2.2, 3.2, OUT, 0)
    helm = kit.get("helm")
    if helm:
        top = hy - 6
        if view == "side":
            s += poly([(hx - 18, top + 2), (hx - 16, top - 10), (hx - 4, top - 17), (hx + 9, top - 14),
                       (hx + 17, top - 3), (hx + 18, top + 2)], STEEL)
            s += line(hx - 14, top + 1, hx + 16, top + 1, STEEL_DARK, 2.5, False)
        else:
            s += poly([(hx - 19, top + 3), (hx - 16, top - 10), (hx - 6, top - 17), (hx + 6, top - 17),
                       (hx + 16, top - 10), (hx + 19, top + 3)], STEEL)
            s += line(hx - 16, top + 2, hx + 16, top + 2, STEEL_DARK, 2.5, False)
            if view == "back":
                s += poly([(hx - 17, top + 3), (hx + 17, top + 3), (hx + 15, hy + 12), (hx - 15, hy + 12)],
                          STEEL)
        if helm == "plume":
            px = hx - 4 if view == "side" else hx
            s += (f'<path d="M{f(px)} {f(top - 15)}C{f(px - 4)} {f(top - 34)} {f(px - 20)} {f(top - 30)} '
                  f'{f(px - 24)} {f(top - 16)}C{f(px - 14)} {f(top - 22)} {f(px - 6)} {f(top - 20)} '
                  f'{f(px)} {f(top - 15)}Z" fill="{team["light"]}" stroke="{OUT}" stroke-width="3" '
                  f'stroke-linejoin="round"/>')
    elif kit.get("crown"):
        top = hy - 14
        s += poly([(hx - 13, top + 4), (hx - 13, top - 8), (hx - 6, top - 2), (hx, top - 11), (hx + 6, top - 2),
                   (hx + 13, top - 8), (hx + 13, top + 4)], GOLD)
    elif not hood and view != "front":
        s += (f'<path d="M{f(hx - 17)} {f(hy - 2)}C{f(hx - 16)} {f(hy - 22)} {f(hx + 16)} {f(hy - 22)} '
              f'{f(hx + 17)} {f(hy - 2)}Z" fill="{MANE}"/>')
    return s


def legs(view, p, hipy):
    step = p.get("step", 0)
    s = ""
    if view == "side":
        s += line(-2, hipy, -step - 2, -3, "#3a2e27", 9)
        s += line(2, hipy, step + 2, -3, PANTS, 9)
        s += ellipse(-step + 1, -2, 7, 4, MANE, 2) + ellipse(step + 5, -2, 7, 4, MANE, 2)
    else:
        lift_l = max(0, step) * 0.5
        lift_r = max(0, -step) * 0.5
        s += line(-8, hipy, -8, -3 - lift_l, PANTS, 10)
        s += line(8, hipy, 8, -3 - lift_r, PANTS, 10)
        s += ellipse(-8, -2 - lift_l, 6, 4, MANE, 2) + ellipse(8, -2 - lift_r, 6, 4, MANE, 2)
    return s


def torso(view, bx, top, bottom, team, kit):
    w = 15 if view == "side" else 19
    s = ""
    if view == "back" and kit.get("cape", True):
        s += poly([(bx - 18, top + 4), (bx + 18, top + 4), (bx + 23, bottom + 6), (bx - 23, bottom + 6)],
                  team["dark"])
    body = (f'<path d="M{f(bx - w)} {f(bottom)}L{f(bx - w + 2)} {f(top + 6)}Q{f(bx)} {f(top - 4)} '
            f'{f(bx + w - 2)} {f(top + 6)}L{f(bx + w)} {f(bottom)}Z" fill="{team["main"]}" stroke="{OUT}" '
            f'stroke-width="3" stroke-linejoin="round"/>')
    s += body
    if view != "back" or not kit.get("cape", True):
        s += poly([(bx - 4, top + 2), (bx + 4, top + 2), (bx + 2, bottom - 4), (bx - 2, bottom - 4)],
                  team["light"], 0)
    else:
        s += poly([(bx - 15, top + 6), (bx + 15, top + 6), (bx + 19, bottom + 4), (bx - 19, bottom + 4)],
                  team["dark"])
        s += circle(bx, top + 12, 4, GOLD, 2)
    s += rect(bx - w, bottom - 9, 2 * w, 6, LEATHER, 2, 2)
    if kit.get("quiver") and view == "back":
        s += rect(bx + 4, top - 6, 9, 30, LEATHER, 3, 2.5)
        s += line(bx + 6, top - 8, bx + 5, top - 14, CREAM, 2, False) + line(bx + 10, top - 8, bx + 12, top - 14,
                                                                             CREAM, 2, False)
    return s


def person(view, p, team, kit, rider=False):
    """A person in a view and pose; kit names the helmet, weapon and shield."""
    bob = p.get("bob", 0)
    lean = p.get("lean", 0)
    hipy = -30 + bob
    top = -64 + bob
    bottom = -26 + bob
    hy = -82 + bob
    weapon = kit["weapon"]
    arm_w = p.get("arm", 20)      # the weapon arm's angle
    arm_s = p.get("off", 15)      # the other arm's angle
    s_back = ""    # what lies behind the body
    s_front = ""   # what lies before it

    if view == "side":
        sh_x, sh_y = 2, top + 8
        hx, hy2 = arm_end(sh_x, sh_y, arm_w, 19)
        # The far arm carries the shield or holds the bow.
        fx, fy = arm_end(-3, sh_y, arm_s, 17)
        if weapon == "bow":
            s_front += line(sh_x, sh_y, hx, hy2, SKIN, 7) + bow(hx, hy2, arm_w, 1, p.get("draw", 0))
            s_back += line(-3, sh_y, fx, fy, SKIN, 7)
        else:
            s_back += line(-3, sh_y, fx, fy, SKIN, 7)
            if kit.get("shield"):
                s_front += shield(9, -46 + bob, team)
            s_front += line(sh_x, sh_y, hx, hy2, SKIN, 7)
            s_front += weapon_at(weapon, hx, hy2, p.get("wa", arm_w + 20), team, 1)
    else:
        # Seen from the front the weapon hand is on the viewer's left; from the back on the right.
        m = -1 if view == "front" else 1
        wx, sx = 17 * m, -17 * m
        sh_y = top + 8
        hx, hy2 = arm_end(wx, sh_y, arm_w, 19, m)
        ox, oy = arm_end(sx, sh_y, arm_s, 17, -m)
        if weapon == "bow":
            bowpart = line(wx, sh_y, hx, hy2, SKIN, 7) + bow(hx, hy2, arm_w, m, p.get("draw", 0))
            arm = line(sx, sh_y, ox, oy, SKIN, 7)
            s_front += bowpart + arm
        else:
            wpart = line(wx, sh_y, hx, hy2, SKIN, 7) + weapon_at(weapon, hx, hy2, p.get("wa", arm_w + 20), team, m)
            opart = line(sx, sh_y, ox, oy, SKIN, 7)
            if kit.get("shield"):
                shield_part = shield(sx + 2 * -m * -1, -44 + bob, team)
                if view == "front":
                    opart += shield_part
                else:
                    s_back += shield_part
            if view == "front":
                s_front += wpart + opart
            else:
                s_back += wpart
                s_front += opart
    body = ""
    if not rider:
        body += legs(view, p, hipy)
    body += torso(view, 0, top, bottom, team, kit)
    body += head(view, 0 if view != "side" else 2, hy, team, kit)
    s = s_back + body + s_front
    if lean:
        s = group(s, f"rotate({f(lean)} 0 {f(hipy)})")
    return s


def weapon_at(weapon, hx, hy, angle, team, mirror):
    if weapon == "sword":
        return sword(hx, hy, angle, mirror)
    if weapon == "spear":
        return spear(hx, hy, angle, mirror)
    if weapon == "lance":
        return lance(hx, hy, angle, team, mirror)
    if weapon == "hammer":
        tx, ty = arm_end(hx, hy, angle, 24, mirror)
        return line(hx, hy, tx, ty, WOOD, 4) + group(rect(-7, -5, 14, 10, STEEL_DARK, 2, 2.5),
                                                      f"translate({f(tx)} {f(ty)})")
    return ""


# ---- A horse, seen from the side; front and back views squeeze it.

def horse(view, p, team):
    gait = p.get("gait", 0)
    bob = p.get("bob", 0)
    if view == "side":
        s = ""
        legs_x = [(-20, 1), (-12, -1), (16, -1), (24, 1)]
        for i, (lx, sign) in enumerate(legs_x):
            swing = gait * sign
            color = HORSE_DARK if i % 2 == 0 else HORSE
            s += line(lx, -30 + bob, lx + swing, -3, color, 7)
            s += ellipse(lx + swing, -2, 5, 3, MANE, 2)
        # The tail, the body, the neck and the head.
        s += (f'<path d="M-28 {f(-40 + bob)}C-42 {f(-38 + bob)} -44 {f(-22 + bob)} -40 {f(-14 + bob)}'
              f'C-36 {f(-24 + bob)} -32 {f(-30 + bob)} -28 {f(-34 + bob)}Z" fill="{MANE}" stroke="{OUT}" '
              f'stroke-width="3"/>')
        s += ellipse(0, -40 + bob, 32, 14, HORSE)
        s += poly([(18, -48 + bob), (30, -70 + bob), (40, -72 + bob), (44, -62 + bob), (30, -40 + bob)], HORSE)
        s += poly([(36, -74 + bob), (52, -64 + bob), (50, -56 + bob), (38, -60 + bob)], HORSE)
        s += poly([(22, -52 + bob), (30, -74 + bob), (34, -72 + bob), (26, -50 + bob)], MANE, 2)
        s += ellipse(44, -65 + bob, 1.8, 2.2, OUT, 0)
        # The saddle cloth in the team's colour.
        s += poly([(-14, -52 + bob), (10, -52 + bob), (12, -32 + bob), (-16, -32 + bob)], team["main"])
        s += line(-15, -34 + bob, 11, -34 + bob, GOLD, 3, False)
        return s
    # Seen end-on: two legs a side, the chest or the rump, the head above the chest.
    s = horse_back_layer(view, p, team)
    if view == "front":
        s += poly([(-9, -56 + bob), (9, -56 + bob), (7, -80 + bob), (-7, -80 + bob)], HORSE)
        s += ellipse(0, -82 + bob, 9, 11, HORSE)
        s += poly([(-7, -90 + bob), (-4, -97 + bob), (-2, -90 + bob)], HORSE, 2)
        s += poly([(7, -90 + bob), (4, -97 + bob), (2, -90 + bob)], HORSE, 2)
        s += ellipse(-4, -83 + bob, 1.6, 2, OUT, 0) + ellipse(4, -83 + bob, 1.6, 2, OUT, 0)
    else:
        s += (f'<path d="M-3 {f(-44 + bob)}C-6 {f(-30 + bob)} -4 {f(-20 + bob)} 0 {f(-14 + bob)}'
              f'C4 {f(-20 + bob)} 6 {f(-30 + bob)} 3 {f(-44 + bob)}Z" fill="{MANE}" stroke="{OUT}" '
              f'stroke-width="2.5"/>')
    return s


def rider(view, p, team):
    """A lancer on a horse: the horse drawn larger than life, then the rider raised to its saddle."""
    kit = {"weapon": "lance", "helm": "plume", "cape": True}
    ride = person(view, p, team, kit, rider=True)
    if view == "side":
        return group(horse(view, p, team), "scale(1.3)") + group(ride, "translate(-4 -40)")
    if view == "front":
        return (group(horse_back_layer(view, p, team), "scale(1.3)") + group(ride, "translate(0 -40)") +
                group(horse_head_layer(p, team), "translate(0 26) scale(1.3)"))
    return group(horse(view, p, team), "scale(1.3)") + group(ride, "translate(0 -44)")


def horse_back_layer(view, p, team):
    bob = p.get("bob", 0)
    gait = p.get("gait", 0)
    s = ""
    for lx, sign in [(-11, 1), (11, -1)]:
        lift = max(0, gait * sign) * 0.4
        s += line(lx, -30 + bob, lx, -3 - lift, HORSE_DARK, 8) + ellipse(lx, -2 - lift, 5, 3, MANE, 2)
    s += ellipse(0, -42 + bob, 19, 17, HORSE)
    s += poly([(-17, -52 + bob), (17, -52 + bob), (18, -34 + bob), (-18, -34 + bob)], team["main"])
    s += line(-18, -36 + bob, 18, -36 + bob, GOLD, 3, False)
    return s


def horse_head_layer(p, team):
    bob = p.get("bob", 0)
    s = poly([(-7, -50 + bob), (7, -50 + bob), (6, -68 + bob), (-6, -68 + bob)], HORSE)
    s += ellipse(0, -72 + bob, 8, 10, HORSE)
    s += poly([(-6, -79 + bob), (-4, -86 + bob), (-1, -79 + bob)], HORSE, 2)
    s += poly([(6, -79 + bob), (4, -86 + bob), (1, -79 + bob)], HORSE, 2)
    s += ellipse(-3.5, -73 + bob, 1.5, 2, OUT, 0) + ellipse(3.5, -73 + bob, 1.5, 2, OUT, 0)
    s += poly([(-2, -82 + bob), (2, -82 + bob), (1, -64 + bob), (-1, -64 + bob)], CREAM, 0)
    return s


# ---- A siege engine: a catapult on wheels with its engineer.

def catapult(view, p, team):
    arm = p.get("throw", 0)    # 0 cocked back, 1 thrown forward
    roll = p.get("roll", 0)
    bob = p.get("bob", 0)
    s = ""
    if view == "side":
        # The banner at the back, the wheels, the frame and the throwing arm.
        s += line(-30, -26, -30, -90, WOOD_DARK, 4)
        s += poly([(-29, -90), (-8, -84), (-29, -76)], team["main"], 2.5)
        for wx in (-22, 22):
            s += circle(wx, -12, 12, WOOD_DARK)
            spoke = math.radians(roll)
            for k in range(3):
                a = spoke + k * math.pi / 3
                s += line(wx - math.cos(a) * 9, -12 - math.sin(a) * 9, wx + math.cos(a) * 9,
                          -12 + math.sin(a) * 9, WOOD, 2, False)
            s += circle(wx, -12, 3, GOLD, 1.5)
        s += rect(-34, -30, 68, 11, WOOD)
        s += poly([(-8, -30), (0, -52), (8, -30)], WOOD)
        angle = -60 + arm * 105   # degrees from pointing backward-up to forward-up
        a = math.radians(angle)
        tip = (math.sin(a) * 44, -50 - math.cos(a) * 44)
        base = (-math.sin(a) * 10, -50 + math.cos(a) * 10)
        s += line(base[0], base[1], tip[0], tip[1], WOOD, 6)
        s += ellipse(tip[0], tip[1], 8, 5, LEATHER, 2.5)
        if arm < 0.5:
            s += circle(tip[0], tip[1] - 5, 6, "#9aa0a6", 2.5)
        s += circle(0, -50, 4, GOLD, 2)
        s += rect(-30, -27, 60, 5, team["main"], 1, 2)
        return s
    # End-on: a wide frame on two wheels seen edge-on, the arm rising in the middle, the banner behind.
    sign = 1 if view == "front" else -1
    pole = -30 * sign
    if view == "front":
        s += line(pole, -20, pole, -92, WOOD_DARK, 4)
        s += poly([(pole, -92), (pole + 20 * -sign, -86), (pole, -78)], team["main"], 2.5)
    for wx in (-30, 30):
        s += rect(wx - 5, -27, 10, 27, WOOD_DARK, 4)
        s += line(wx, -24, wx, -3, WOOD, 2, False)
    s += rect(-28, -34, 56, 13, WOOD)
    s += rect(-26, -30, 52, 5, team["main"], 1, 2)
    s += poly([(-16, -34), (-4, -58), (4, -58), (16, -34)], WOOD)
    height = 24 + (1 - abs(arm - 0.5) * 2) * 16
    s += line(0, -50, 0, -50 - height, WOOD, 7)
    s += ellipse(0, -52 - height, 11, 7, LEATHER, 2.5)
    if arm < 0.5:
        s += circle(0, -57 - height, 7, "#9aa0a6", 2.5)
    s += line(-10, -52, 10, -52, WOOD_DARK, 5)
    s += circle(0, -52, 4, GOLD, 2)
    if view == "back":
        s += line(pole, -20, pole, -92, WOOD_DARK, 4)
        s += poly([(pole, -92), (pole + 20 * -sign, -86), (pole, -78)], team["main"], 2.5)
    return s


def engine_crew(view, p, team):
    """The catapult and the engineer who works it, beside it."""
    crew_kit = {"weapon": "hammer", "helm": "cap"}
    cp = {"bob": p.get("bob", 0), "step": p.get("step", 0), "arm": p.get("crew_arm", 30), "off": 20}
    crew = group(person(view, cp, team, crew_kit), "scale(0.62)")
    cat = catapult(view, p, team)
    if view == "side":
        return group(crew, "translate(-46 0)") + group(cat, "translate(6 0)")
    if view == "front":
        return group(cat, "translate(-8 0)") + group(crew, "translate(38 2)")
    return group(crew, "translate(38 -2)") + group(cat, "translate(-8 0)")


# ---- The chief's standard: a tall banner with a brazier, the same whatever the view.

def chief_standard(p, team):
    wave = p.get("wave", 0)
    s = ellipse(0, -4, 34, 8, "#5b4a3a", 0, 0.5)
    s += rect(-22, -16, 44, 14, WOOD_DARK, 4)
    s += line(0, -16, 0, -120, WOOD, 6)
    s += poly([(-6, -124), (0, -134), (6, -124)], GOLD, 2.5)
    c = 10 * wave
    s += (f'<path d="M3 -116C22 {f(-122 + c)} 40 {f(-108 - c)} 58 -114L54 -64C38 {f(-58 - c)} 20 {f(-72 + c)} '
          f'3 -66Z" fill="{team["main"]}" stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>')
    s += (f'<path d="M10 -104C22 {f(-108 + c * 0.6)} 34 {f(-98 - c * 0.6)} 46 -102L44 -78C32 {f(-74 - c * 0.6)} '
          f'20 {f(-84 + c * 0.6)} 10 -80Z" fill="{team["dark"]}"/>')
    s += circle(28, -92, 7, GOLD, 2.5)
    # The brazier and its flame.
    s += poly([(-34, -30), (-18, -30), (-22, -18), (-30, -18)], STEEL_DARK, 2.5)
    fl = 4 * wave
    s += (f'<path d="M-26 -30C-36 -38 {f(-30 - fl)} -50 -26 -58C-22 -50 {f(-14 + fl)} -40 -26 -30Z" '
          f'fill="#f29f3a" stroke="{OUT}" stroke-width="2"/>')
    s += f'<path d="M-26 -31C-30 -36 -28 -42 -26 -46C-24 -42 -22 -36 -26 -31Z" fill="{GOLD}"/>'
    return s
