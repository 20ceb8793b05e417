"""What the scene generators share: objects and components as a level designer writes them,
the static geometry of a place (paved surfaces, walls, kerbs), and the layout of the committed
JSON, so that a scene file reads well and its diffs stay small.

Sizes are full extents along the object's own axes, for a Renderer and a Collider alike; a
cylinder stands upright along its own Y (size [diameter, height, diameter]) and a plane lies
flat, facing up along its own Y (size [x, 1, z]).
"""

import argparse
import math
import sys


def obj(name, position, components=None, children=None, active=True, rotation=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["position"] = position
    if rotation is not None:
        o["rotation"] = rotation
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(mesh, size, material, casts_shadows=True):
    """What is drawn. A renderer that casts no shadows lets the sun through (a hall's roof)."""
    fields = {"mesh": mesh, "size": size, "material": material}
    if not casts_shadows:
        fields["castsShadows"] = False
    return {"type": "Renderer", "fields": fields}


def shape(name, mesh, position, size, material, rotation=None):
    """A drawn part of something, placed in its parent's frame: no collider."""
    return obj(name, vec(*position), [renderer(mesh, vec(*size), material)],
               rotation=vec(*rotation) if rotation is not None else None)


def box_collider(size):
    return {"type": "Collider", "fields": {"shape": "box", "size": size}}


def cylinder_collider(radius, height):
    return {"type": "Collider", "fields": {"shape": "cylinder", "size": [radius * 2, height,
                                                                           radius * 2],
                                           "radius": radius}}


def plane_collider():
    return {"type": "Collider", "fields": {"shape": "plane"}}


def m(value):
    """A length for the scene file: to the millimetre, and whole metres as integers."""
    value = round(value, 3)
    return int(value) if value == int(value) else value


def vec(*values):
    return [m(v) for v in values]


# Paved surfaces are drawn just above the ground, which is what cars and the character stand
# on; a surface laid over another one (a line on a road) sits a little higher still, so the two
# never fight over the same pixels.
SURFACE = 0.02


def surface(name, x0, x1, z0, z1, material, layer=0):
    """A flat paved rectangle from (x0, z0) to (x1, z1): drawn, not solid."""
    y = SURFACE * (layer + 0.5)
    return obj(name, vec((x0 + x1) / 2, y, (z0 + z1) / 2),
               [renderer("box", vec(x1 - x0, SURFACE, z1 - z0), material)])


def round_surface(name, x, z, radius, material, layer=0):
    y = SURFACE * (layer + 0.5)
    return obj(name, vec(x, y, z),
               [renderer("cylinder", vec(radius * 2, SURFACE, radius * 2), material)])


def solid(name, x0, x1, z0, z1, height, material, base=0.0, casts_shadows=True):
    """A solid box standing on the ground (or on `base`): drawn and collided with."""
    size = vec(x1 - x0, height, z1 - z0)
    return obj(name, vec((x0 + x1) / 2, base + height / 2, (z0 + z1) / 2),
               [renderer("box", size, material, casts_shadows), box_collider(size)])


def post(name, x, z, radius, height, material):
    return obj(name, vec(x, height / 2, z),
               [renderer("cylinder", vec(radius * 2, height, radius * 2), material),
                cylinder_collider(m(radius), m(height))])


def spans(start, end, gaps):
    """The stretches of [start, end] left between the gaps (pairs, in any order)."""
    out = []
    at = start
    for g0, g1 in sorted(gaps):
        if g0 > at:
            out.append((at, min(g0, end)))
        at = max(at, g1)
    if at < end:
        out.append((at, end))
    return [(a, b) for a, b in out if b - a > 1e-6]


def run_along_x(prefix, z0, z1, x0, x1, gaps, height, material):
    """Solid pieces between z0 and z1 along x0..x1, broken where the gaps are."""
    return [solid("{}{}".format(prefix, n + 1), a, b, z0, z1, height, material)
            for n, (a, b) in enumerate(spans(x0, x1, gaps))]


def run_along_z(prefix, x0, x1, z0, z1, gaps, height, material):
    return [solid("{}{}".format(prefix, n + 1), x0, x1, a, b, height, material)
            for n, (a, b) in enumerate(spans(z0, z1, gaps))]


def ring(prefix, x, z, radius, pieces, open_deg, open_half_deg, width, height, material):
    """A ring of straight solid pieces round (x, z), open where a road comes in: around the
    bearing `open_deg` (0 is +Z, 90 is +X), `open_half_deg` to each side."""
    out = []
    length = 2 * math.pi * radius / pieces + width  # overlapping a little at each joint
    for n in range(pieces):
        bearing = 360.0 * (n + 0.5) / pieces
        off = abs((bearing - open_deg + 180) % 360 - 180)
        if off < open_half_deg:
            continue
        a = math.radians(bearing)
        size = vec(width, height, length)
        out.append(obj("{}{}".format(prefix, len(out) + 1),
                       vec(x + radius * math.sin(a), height / 2, z + radius * math.cos(a)),
                       [renderer("box", size, material), box_collider(size)],
                       rotation=[0, m(bearing + 90), 0]))
    return out


# JSON with two-space indents, keys in the order written, and arrays of plain values
# (positions, colours, flags) on one line, or ten to a line when longer.
PLAIN_PER_LINE = 10


def dump(value, indent=0):
    pad = "  " * indent
    inner = "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [
            "{}{}: {}".format(inner, scalar(k), dump(v, indent + 1)) for k, v in value.items()
        ]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(not isinstance(v, (dict, list, str)) for v in value):
            if len(value) <= PLAIN_PER_LINE:
                return "[" + ", ".join(scalar(v) for v in value) + "]"
            rows = [
                inner + ", ".join(scalar(v) for v in value[i:i + PLAIN_PER_LINE])
                for i in range(0, len(value), PLAIN_PER_LINE)
            ]
            return "[\n" + ",\n".join(rows) + "\n" + pad + "]"
        items = [inner + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return scalar(value)


def scalar(value):
    if value is True:
        return "true"
    if value is False:
        return "false"
    if value is None:
        return "null"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, str):
        out = '"'
        for ch in value:
            if ch in '"\\':
                out += "\\" + ch
            elif ord(ch) < 0x20:
                out += "\\u{:04x}".format(ord(ch))
            else:
                out += ch
        return out + '"'
    raise TypeError("cannot write {!r}".format(value))


def main(argv, scene_name, scene, generator):
    """--out FILE writes the scene; --check FILE exits 1 when FILE is not what it would write."""
    parser = argparse.ArgumentParser(description="Write the {} scene.".format(scene_name))
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--out", metavar="FILE", help="write the scene to FILE")
    group.add_argument("--check", metavar="FILE", help="exit 1 if FILE differs from the scene")
    args = parser.parse_args(argv)
    text = dump(scene()) + "\n"
    if args.out:
        with open(args.out, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        return 0
    try:
        with open(args.check, encoding="utf-8", newline="") as f:
            current = f.read()
    except OSError as e:
        print("{}: cannot read: {}".format(args.check, e.strerror), file=sys.stderr)
        return 1
    if current != text:
        print("{} differs from what {} writes; run python3 {} --out {}".format(
            args.check, generator, generator, args.check), file=sys.stderr)
        return 1
    return 0
