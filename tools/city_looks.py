"""What City's game objects look like: the walking character, the trees, the windmill's blades,
the signs, the kiosk, the elevator's cabin, the music stand, and the workshop's show car with
what each of its options puts on it. Shapes only: drawn, never solid, placed in the frame of the
object they belong to, so that they move, turn and hide with it.

Things of one kind share a material (every tree's leaves, every sign's board), so that the
window draws each kind in one call however many there are.
"""

import math

import car_models
from scene_writer import box_collider, obj, renderer, shape, vec


def materials():
    return {
        "Skin": {"color": [0.87, 0.68, 0.55, 1]},
        "Hair": {"color": [0.25, 0.17, 0.1, 1]},
        "Shirt": {"color": [0.15, 0.55, 0.6, 1]},
        "Trousers": {"color": [0.18, 0.22, 0.4, 1]},
        "Bark": {"color": [0.4, 0.28, 0.18, 1]},
        "Leaves": {"color": [0.2, 0.45, 0.18, 1]},
        "Blade": {"color": [0.93, 0.93, 0.9, 1]},
        "SignBoard": {"color": [0.1, 0.3, 0.7, 1]},
        "SignLetter": {"color": [0.97, 0.97, 0.95, 1]},
        "HighwaySign": {"color": [0.08, 0.42, 0.22, 1]},
        "TollSign": {"color": [0.95, 0.75, 0.1, 1]},
        "Canopy": {"color": [0.1, 0.55, 0.55, 1]},
        "Cabin": {"color": [0.72, 0.74, 0.76, 1]},
        "CabinFloor": {"color": [0.3, 0.3, 0.32, 1]},
        "ButtonLight": {"color": [1.0, 0.9, 0.3, 1]},
        "ButtonLightOff": {"color": [0.3, 0.28, 0.2, 1]},
        "WindowBand": {"color": [0.22, 0.3, 0.4, 1]},
        "Cardboard": {"color": [0.66, 0.5, 0.3, 1]},
        "Chrome": {"color": [0.85, 0.86, 0.9, 1]},
        "Gold": {"color": [0.85, 0.68, 0.2, 1]},
        "RimWhite": {"color": [0.95, 0.95, 0.95, 1]},
        "RimBlue": {"color": [0.15, 0.35, 0.85, 1]},
        **{option_paint(n): {"color": colour + [1]} for n, colour in enumerate(OPTION_COLOURS)},
    }


def character():
    """A person about 1.8 m tall, feet at the object's origin, facing its +Z: legs, a body
    with arms, a head with its hair and a cap's brim over the face, so that the way it faces
    shows."""
    return [
        shape("LegLeft", "cylinder", [0.11, 0.44, 0], [0.16, 0.88, 0.16], "Trousers"),
        shape("LegRight", "cylinder", [-0.11, 0.44, 0], [0.16, 0.88, 0.16], "Trousers"),
        shape("Body", "cylinder", [0, 1.17, 0], [0.46, 0.62, 0.3], "Shirt"),
        shape("ArmLeft", "cylinder", [0.3, 1.12, 0], [0.12, 0.62, 0.12], "Shirt",
              rotation=[0, 0, -8]),
        shape("ArmRight", "cylinder", [-0.3, 1.12, 0], [0.12, 0.62, 0.12], "Shirt",
              rotation=[0, 0, 8]),
        shape("Head", "sphere", [0, 1.6, 0], [0.25, 0.28, 0.26], "Skin"),
        shape("Hair", "sphere", [0, 1.68, -0.02], [0.27, 0.16, 0.27], "Hair"),
        shape("Brim", "box", [0, 1.69, 0.15], [0.22, 0.03, 0.14], "Shirt"),
    ]


def tree(scale):
    """A trunk and a crown of leaves in three tiers, narrowing upwards, the trunk's foot at the
    object's origin. Cylinders rather than spheres: a town's worth of trees stays cheap to
    draw."""
    return [
        shape("Trunk", "cylinder", [0, 1.2 * scale, 0], [0.35 * scale, 2.4 * scale, 0.35 * scale],
              "Bark"),
        shape("Crown", "cylinder", [0, 2.9 * scale, 0], [3.0 * scale, 1.4 * scale, 3.0 * scale],
              "Leaves"),
        shape("Middle", "cylinder", [0, 4.1 * scale, 0], [2.1 * scale, 1.2 * scale, 2.1 * scale],
              "Leaves"),
        shape("Top", "cylinder", [0, 5.1 * scale, 0], [1.0 * scale, 1.0 * scale, 1.0 * scale],
              "Leaves"),
    ]


def windmill_rotor(blades=4, length=5.2, hub_ahead=1.9):
    """The hub and blades that turn with the windmill's spin about its own Z, in front of the
    tower (along the windmill's +Z)."""
    out = [shape("Hub", "sphere", [0, 0, hub_ahead], [0.9, 0.9, 0.9], "Blade")]
    for n in range(blades):
        angle = 360.0 * n / blades
        a = math.radians(angle)
        reach = length / 2 + 0.3
        out.append(shape("Blade{}".format(n + 1), "box",
                         [-reach * math.sin(a), reach * math.cos(a), hub_ahead],
                         [0.6, length, 0.12], "Blade", rotation=[0, 0, angle]))
    return out


def spinning_sign(diameter, board, letter):
    """A round sign that turns about its own Z, facing -Z, with a bar across it so that its
    turning shows."""
    return [
        shape("Disc", "cylinder", [0, 0, 0], [diameter, 0.25, diameter], board,
              rotation=[90, 0, 0]),
        shape("Bar", "box", [0, 0, -0.14], [diameter * 0.8, diameter * 0.2, 0.04], letter),
    ]


def kiosk():
    """Over the kiosk's booth: a canopy and an information sign ("i") on top."""
    return [
        shape("Canopy", "box", [0, 2.5, 0], [2.4, 0.15, 2.4], "Canopy"),
        shape("Sign", "box", [0, 3.1, 0], [0.9, 0.9, 0.1], "SignBoard"),
        shape("SignDot", "box", [0, 3.38, -0.06], [0.14, 0.14, 0.04], "SignLetter"),
        shape("SignStem", "box", [0, 2.98, -0.06], [0.14, 0.44, 0.04], "SignLetter"),
    ]


def elevator_cabin(components, width=2.8, height=2.6):
    """The cabin: a floor to stand on, a ceiling, walls on three sides and open towards +X, where
    the walk comes in, with the call panel by the opening. Its two lights are dim; a lit one
    waits behind each, inside the panel, for the elevator's animation to bring it out (the up
    light going up and at the top, the down light going down and at the bottom)."""
    half = width / 2 - 0.04
    px, pz = half - 0.3, half - 0.06
    return [obj("Cabin", [0, 0, 0], components, children=[
        obj("Floor", [0, 0.05, 0], [renderer("box", [width, 0.1, width], "CabinFloor"),
                                    box_collider([width, 0.1, width])]),
        shape("Ceiling", "box", [0, height + 0.04, 0], [width, 0.08, width], "Cabin"),
        shape("BackWall", "box", [-half, height / 2, 0], [0.08, height, width], "Cabin"),
        shape("WallMinusZ", "box", [0, height / 2, -half], [width, height, 0.08], "Cabin"),
        shape("WallPlusZ", "box", [0, height / 2, half], [width, height, 0.08], "Cabin"),
        shape("Panel", "box", [px, 1.2, pz], [0.3, 0.5, 0.04], "Tyre"),
        shape("UpLight", "sphere", [px, 1.32, half - 0.09], [0.1, 0.1, 0.04], "ButtonLightOff"),
        shape("DownLight", "sphere", [px, 1.08, half - 0.09], [0.1, 0.1, 0.04], "ButtonLightOff"),
        shape("UpLightLit", "sphere", elevator_light("up", False), [0.12, 0.12, 0.05],
              "ButtonLight"),
        shape("DownLightLit", "sphere", elevator_light("down", False), [0.12, 0.12, 0.05],
              "ButtonLight"),
    ])]


def elevator_light(which, lit, width=2.8):
    """Where a lit light of the cabin's panel stands: out in front of its dim one, or hidden
    inside the panel."""
    half = width / 2 - 0.04
    return [half - 0.3, 1.32 if which == "up" else 1.08, half - (0.095 if lit else 0.03)]


def music_stand():
    """The music player's stand by the square: a desk on the stand's post with the radio on it,
    and a loudspeaker on each side."""
    return [
        shape("Desk", "box", [0, 1.42, 0.2], [0.6, 0.04, 0.42], "Steel", rotation=[-25, 0, 0]),
        shape("RadioBox", "box", [0, 1.56, 0.22], [0.42, 0.2, 0.14], "Tyre",
              rotation=[-25, 0, 0]),
        shape("SpeakerLeft", "box", [0.9, 0.45, 0.2], [0.5, 0.9, 0.45], "Tyre"),
        shape("SpeakerRight", "box", [-0.9, 0.45, 0.2], [0.5, 0.9, 0.45], "Tyre"),
        shape("ConeLeft", "cylinder", [0.9, 0.55, -0.03], [0.34, 0.02, 0.34], "Steel",
              rotation=[90, 0, 0]),
        shape("ConeRight", "cylinder", [-0.9, 0.55, -0.03], [0.34, 0.02, 0.34], "Steel",
              rotation=[90, 0, 0]),
    ]


def highway_exit_sign():
    """The green sign hung under the gantry's beam, facing the town (-Z), with an arrow up."""
    return [
        shape("Sign", "box", [0, 5.1, -0.35], [7, 1.6, 0.12], "HighwaySign"),
        shape("Border", "box", [0, 4.48, -0.42], [6.6, 0.08, 0.02], "SignLetter"),
        shape("Arrow", "box", [0, 5.05, -0.42], [0.22, 0.9, 0.02], "SignLetter"),
        shape("ArrowLeft", "box", [0.17, 5.38, -0.42], [0.2, 0.45, 0.02], "SignLetter",
              rotation=[0, 0, -40]),
        shape("ArrowRight", "box", [-0.17, 5.38, -0.42], [0.2, 0.45, 0.02], "SignLetter",
              rotation=[0, 0, 40]),
    ]


def window_bands(width, depth, height, storey=3.2):
    """Rows of windows round a town block: a dark band a little proud of each wall, one a
    storey, as many as fit under the roof."""
    out = []
    y = storey * 0.55
    n = 0
    while y + 0.7 < height:
        n += 1
        out.append(shape("Windows{}".format(n), "box", [0, y - height / 2, 0],
                         [width + 0.06, 1.3, depth + 0.06], "WindowBand"))
        y += storey
    return out


# The workshop's show car: a compact on the workshop's wheel places, its body centre 0.7 m up.
SHOW_CAR = car_models.Model("compact", 3.8, 1.7, 0.8, 2.0, 0.55, -0.2, 0.33, [0.9, 0.9, 0.9],
                            False)
SHOW_CAR_CENTRE = 0.7
# The eleven colours of the workshop's paint panel, each a shell over the whole body.
OPTION_COLOURS = [[0.8, 0.1, 0.1], [0.1, 0.3, 0.8], [0.95, 0.8, 0.1], [0.05, 0.05, 0.05],
                  [0.95, 0.95, 0.95], [0.1, 0.6, 0.2], [0.95, 0.5, 0.1], [0.5, 0.2, 0.6],
                  [0.5, 0.5, 0.55], [0.2, 0.75, 0.8], [0.95, 0.55, 0.7]]


def option_paint(n):
    return "OptionPaint{}".format(n + 1)


def show_car_body():
    """The workshop show car's own body, cabin and roof, in the shared car body paint."""
    model = SHOW_CAR
    return obj("Body", [0, SHOW_CAR_CENTRE, 0], [car_models.body(model, "CarBody")],
               car_models.parts(model, "CarBody"))


def paint_option(n, origin_y):
    """Option n of the paint panel: the body and roof in colour n, a shell just over them."""
    model = SHOW_CAR
    y = SHOW_CAR_CENTRE - origin_y
    top = y + model.height / 2 + model.cabin_height + 0.035
    return [
        shape("Shell", "box", [0, y, 0],
              [model.width + 0.02, model.height + 0.02, model.length + 0.02], option_paint(n)),
        shape("RoofShell", "box", [0, top, model.cabin_z],
              [model.width - 0.08, 0.08, model.cabin_length * 0.92 + 0.02], option_paint(n)),
    ]


def pattern_option(n, origin_y):
    """Option n of the pattern panel: stripes along the bonnet, the roof and the boot, one to
    three of them, narrow to wide, white, black or gold."""
    model = SHOW_CAR
    count = 1 + n % 3
    width = [0.12, 0.2, 0.3, 0.4][(n // 3) % 4]
    material = ["SignLetter", "Tyre", "Gold"][n % 3 if n < 9 else (n + 1) % 3]
    top = SHOW_CAR_CENTRE - origin_y + model.height / 2 + 0.012
    roof = top + model.cabin_height + 0.07
    front = model.cabin_z + model.cabin_length / 2
    back = model.cabin_z - model.cabin_length / 2
    pieces = [("Bonnet", top, (front + model.length / 2) / 2, model.length / 2 - front),
              ("Roof", roof, model.cabin_z, model.cabin_length * 0.92),
              ("Boot", top, (back - model.length / 2) / 2, back + model.length / 2)]
    out = []
    gap = width * 1.6
    for s in range(count):
        x = (s - (count - 1) / 2) * gap
        for name, y, z, length in pieces:
            out.append(shape("{}{}".format(name, s + 1), "box", [x, y, z],
                             [width, 0.02, length - 0.04], material))
    return out


def sticker_option(n, origin_y):
    """Option n of the sticker panel: a decal on each front door, round or square, of one of
    five colours, growing with n."""
    model = SHOW_CAR
    size = 0.26 + 0.03 * n
    mesh = "sphere" if n % 2 == 0 else "box"
    material = ["TollSign", "SignBoard", "SignLetter", "Canopy", "Gold"][n % 5]
    y = SHOW_CAR_CENTRE - origin_y + 0.05
    x = model.width / 2 + 0.02
    return [shape("Left", mesh, [x, y, 0.4], [0.02, size, size], material),
            shape("Right", mesh, [-x, y, 0.4], [0.02, size, size], material)]


def sound_kit_option(n, origin_y):
    """Option n of the sound kit panel: loudspeakers on the back seat, seen through the
    windows: one to three boxes, smaller or larger, each with its cone facing back."""
    model = SHOW_CAR
    count = 1 + n % 3
    size = 0.28 + 0.05 * (n // 3)
    y = SHOW_CAR_CENTRE - origin_y + model.height / 2 + size / 2
    z = model.cabin_z - model.cabin_length / 2 + 0.35
    out = []
    for s in range(count):
        x = (s - (count - 1) / 2) * (size + 0.06)
        out.append(shape("Speaker{}".format(s + 1), "box", [x, y, z], [size, size, 0.25],
                         "Tyre"))
        out.append(shape("Cone{}".format(s + 1), "cylinder", [x, y, z - 0.13],
                         [size * 0.7, 0.02, size * 0.7], "Chrome", rotation=[90, 0, 0]))
    return out


def part_option(n, origin_y):
    """Option n of the workshop part panel: a rear wing on two struts, set higher and wider
    with n; the last three are a front splitter with side skirts instead."""
    model = SHOW_CAR
    top = SHOW_CAR_CENTRE - origin_y + model.height / 2
    rear = -model.length / 2 + 0.25
    material = ["Tyre", "Chrome", "Gold", "SignBoard"][n % 4]
    if n < 8:
        lift = 0.12 + 0.05 * n
        span = 1.3 + 0.05 * n
        return [
            shape("StrutLeft", "box", [0.45, top + lift / 2, rear], [0.05, lift, 0.12], "Tyre"),
            shape("StrutRight", "box", [-0.45, top + lift / 2, rear], [0.05, lift, 0.12],
                  "Tyre"),
            shape("Wing", "box", [0, top + lift + 0.02, rear - 0.02], [span, 0.04, 0.32],
                  material),
        ]
    bottom = SHOW_CAR_CENTRE - origin_y - model.height / 2
    depth = 0.06 + 0.03 * (n - 8)
    return [
        shape("Splitter", "box", [0, bottom + 0.02, model.length / 2 + depth / 2],
              [model.width, 0.04, depth + 0.1], material),
        shape("SkirtLeft", "box", [model.width / 2 + 0.02, bottom + 0.06, 0],
              [0.05, 0.12, model.length * 0.55], material),
        shape("SkirtRight", "box", [-model.width / 2 - 0.02, bottom + 0.06, 0],
              [0.05, 0.12, model.length * 0.55], material),
    ]


def cargo_box(n, origin, roof_height):
    """Box n of the box picker, strapped onto the roof, each of its own build: a parcel tied
    with a cross of straps, two crates side by side, a long rounded roof pod, a pair of drums
    standing up, and a rack of rails round a ball; `origin` is the box object's place on the
    car."""
    model = SHOW_CAR
    x0, y0, z0 = origin
    base = roof_height - y0  # the roof's top in the box object's frame
    x, z = -x0, model.cabin_z - z0

    def on_roof(name, mesh, dx, height, dz, size, material, rotation=None):
        return shape(name, mesh, [x + dx, base + height, z + dz], size, material, rotation)

    if n == 0:
        return [on_roof("Parcel", "box", 0, 0.2, 0, [0.55, 0.4, 0.55], "Cardboard"),
                on_roof("StrapAcross", "box", 0, 0.2, 0, [0.59, 0.42, 0.08], "Tyre"),
                on_roof("StrapAlong", "box", 0, 0.2, 0, [0.08, 0.42, 0.59], "Tyre")]
    if n == 1:
        return [on_roof("CrateLeft", "box", 0.3, 0.25, 0, [0.5, 0.5, 0.7], "Cardboard"),
                on_roof("CrateRight", "box", -0.3, 0.15, 0.1, [0.5, 0.3, 0.5], "SignBoard")]
    if n == 2:
        # A pod lying along the car: a flattened cylinder with round ends.
        return [on_roof("Pod", "cylinder", 0, 0.2, 0, [0.9, 1.2, 0.4], "RimWhite",
                        rotation=[90, 0, 0]),
                on_roof("PodFront", "sphere", 0, 0.2, 0.6, [0.9, 0.4, 0.6], "RimWhite"),
                on_roof("PodBack", "sphere", 0, 0.2, -0.6, [0.9, 0.4, 0.6], "RimWhite")]
    if n == 3:
        return [on_roof("DrumLeft", "cylinder", 0.28, 0.22, 0, [0.45, 0.44, 0.45], "RimBlue"),
                on_roof("DrumRight", "cylinder", -0.28, 0.22, 0, [0.45, 0.44, 0.45], "RimBlue"),
                on_roof("LidLeft", "cylinder", 0.28, 0.45, 0, [0.3, 0.04, 0.3], "Chrome"),
                on_roof("LidRight", "cylinder", -0.28, 0.45, 0, [0.3, 0.04, 0.3], "Chrome")]
    # A rack: four posts at its corners, rails along its top, and a ball held in it.
    out = [on_roof("Ball", "sphere", 0, 0.2, 0, [0.4, 0.4, 0.4], "Gold")]
    for k, (dx, dz) in enumerate([(0.45, 0.55), (-0.45, 0.55), (0.45, -0.55), (-0.45, -0.55)]):
        out.append(on_roof("Post{}".format(k + 1), "box", dx, 0.2, dz, [0.08, 0.4, 0.08],
                           "Chrome"))
    for name, side in (("RailLeft", 0.45), ("RailRight", -0.45)):
        out.append(on_roof(name, "box", side, 0.4, 0, [0.08, 0.08, 1.15], "Chrome"))
    for name, end in (("BarFront", 0.55), ("BarBack", -0.55)):
        out.append(on_roof(name, "box", 0, 0.4, end, [0.98, 0.08, 0.08], "Chrome"))
    return out


# The wheel picker's eighteen styles: three tyre builds (a tall sidewall round a small rim, a
# white-walled tyre, a low-profile tyre round a large rim), each with six rim designs.
RIMS = ["Hubcap", "Chrome", "Gold", "Tyre", "RimWhite", "RimBlue"]
TYRE_BUILDS = [  # radius, width, the rim's share of the wheel's diameter
    (0.3, 0.2, 0.56), (0.33, 0.24, 0.68), (0.36, 0.28, 0.84)]


def wheel_style(style, side):
    """Wheel style `style`: its tyre and a rim of its own design on the face turned outwards
    (`side` -1 or 1: the wheel's outer face looks along -X or +X in its corner's frame). The
    designs: a flat hubcap, three spokes, five spokes, a deep dish, a cross of wide bars, and
    eight thin spokes round a spinner."""
    radius, width, rim = TYRE_BUILDS[style // 6]
    design = style % 6
    d = radius * 2
    rim_d = d * rim
    material = RIMS[design]
    face = side * (width / 2)  # the tyre's outer face, in the corner's frame
    out = [shape("Tyre", "cylinder", [0, 0, 0], [d, width, d], "Tyre", rotation=[0, 0, 90])]
    if style // 6 == 1:
        # A white band round the sidewall, a black gap between it and the rim.
        out.append(shape("WhiteWall", "cylinder", [0, 0, 0],
                         [rim_d + 0.16, width + 0.01, rim_d + 0.16], "RimWhite",
                         rotation=[0, 0, 90]))
        out.append(shape("Gap", "cylinder", [0, 0, 0], [rim_d + 0.07, width + 0.014, rim_d + 0.07],
                         "Tyre", rotation=[0, 0, 90]))

    def disc(name, diameter, out_by, mat, thickness=0.02):
        return shape(name, "cylinder", [face + side * out_by, 0, 0],
                     [diameter, thickness, diameter], mat, rotation=[0, 0, 90])

    def spokes(count, length, thick, mat, start=90, through=False):
        """Bars from the centre out (or, `through`, across it), `length` long, evenly round."""
        made = []
        for k in range(count):
            angle = start + 360.0 * k / count
            a = math.radians(angle)
            r = 0 if through else length / 2
            made.append(shape("Spoke{}".format(k + 1), "box",
                              [face + side * 0.02, r * math.cos(a), r * math.sin(a)],
                              [0.03, length, thick], mat, rotation=[angle, 0, 0]))
        return made

    if design == 0:
        out.append(disc("Hubcap", rim_d, 0.01, material))
        out.append(disc("Cap", rim_d * 0.3, 0.025, "Tyre"))
    elif design in (1, 2):
        out.append(disc("Centre", rim_d * 0.3, 0.03, material))
        out += spokes(3 if design == 1 else 5, rim_d / 2, rim_d * 0.16, material)
    elif design == 3:
        out.append(disc("Lip", rim_d, 0.005, "Chrome"))
        out.append(disc("Dish", rim_d * 0.72, 0.01, material))
        out.append(disc("Cap", rim_d * 0.22, 0.03, "RimWhite"))
    elif design == 4:
        out += spokes(2, rim_d, rim_d * 0.22, material, start=45, through=True)
        out.append(disc("Centre", rim_d * 0.34, 0.03, "Tyre"))
    else:
        out += spokes(8, rim_d / 2, rim_d * 0.06, material)
        out.append(shape("Spinner", "sphere", [face + side * 0.04, 0, 0],
                         [0.1, rim_d * 0.36, rim_d * 0.36], "Chrome"))
    return out


def show_car_roof():
    """The height of the workshop show car's roof above the ground."""
    model = SHOW_CAR
    return SHOW_CAR_CENTRE + model.height / 2 + model.cabin_height + 0.07
