"""The twenty car models of City as they are drawn: each its own proportions and paint, built
from boxes and cylinders so that a player tells a pickup from a van or a sports car at a glance.

Every model is drawn round the centre of its chassis box, which stands at the ride height above
the ground. A world car's physics comes from its model too: its chassis box is the body's outline
(bumpers included) and its wheels sit where the model's tyres are drawn, so a long van turns
wider than a city car and every bumper meets a wall where it is drawn. Each model's body, with its roof, is painted in
the model's material; windows, tyres, lamps and bumpers share materials across all models, so
the cars that stand in the world together cost a few draw calls.
"""

from collections import namedtuple

from scene_writer import obj, renderer, shape, vec

# length, width and height of the lower body (metres); the cabin's length, height and the
# place of its middle along the car (+ is forward); the tyres' radius; the paint; and whether
# the rear is an open load bed.
Model = namedtuple("Model", "kind length width height cabin_length cabin_height cabin_z "
                            "wheel_radius paint bed")

MODELS = [
    Model("hatchback", 4.15, 1.75, 0.85, 2.3, 0.6, -0.35, 0.31, [0.78, 0.14, 0.12], False),
    Model("sedan", 4.6, 1.8, 0.8, 2.2, 0.55, -0.1, 0.32, [0.55, 0.6, 0.68], False),
    Model("pickup", 5.2, 1.95, 0.95, 1.6, 0.65, 0.75, 0.34, [0.15, 0.35, 0.2], True),
    Model("van", 4.9, 1.95, 1.0, 3.7, 1.0, -0.45, 0.32, [0.92, 0.92, 0.9], False),
    Model("sports", 4.4, 1.9, 0.7, 1.7, 0.42, -0.2, 0.33, [0.95, 0.75, 0.05], False),
    Model("suv", 4.7, 1.95, 1.0, 2.6, 0.7, -0.3, 0.34, [0.1, 0.1, 0.12], False),
    Model("coupe", 4.4, 1.8, 0.75, 1.9, 0.48, -0.3, 0.32, [0.9, 0.45, 0.1], False),
    Model("wagon", 4.8, 1.8, 0.82, 3.0, 0.58, -0.45, 0.32, [0.45, 0.3, 0.2], False),
    Model("minivan", 4.8, 1.9, 0.9, 3.3, 0.8, -0.2, 0.31, [0.5, 0.7, 0.9], False),
    Model("compact", 4.15, 1.7, 0.85, 2.2, 0.62, -0.3, 0.29, [0.5, 0.75, 0.2], False),
    Model("taxi", 4.7, 1.8, 0.82, 2.3, 0.56, -0.15, 0.32, [0.98, 0.85, 0.2], False),
    Model("roadster", 4.2, 1.8, 0.72, 1.1, 0.35, -0.5, 0.31, [0.45, 0.15, 0.55], False),
    Model("muscle", 4.9, 1.9, 0.85, 2.0, 0.5, -0.45, 0.34, [0.1, 0.15, 0.45], False),
    Model("crossover", 4.5, 1.85, 0.95, 2.5, 0.65, -0.3, 0.33, [0.1, 0.5, 0.5], False),
    Model("long pickup", 5.3, 1.95, 1.0, 2.2, 0.7, 0.55, 0.34, [0.4, 0.42, 0.45], True),
    Model("panel van", 5.1, 1.95, 1.0, 3.9, 1.1, -0.55, 0.33, [0.85, 0.78, 0.6], False),
    Model("limousine", 5.3, 1.85, 0.8, 3.2, 0.55, -0.2, 0.32, [0.2, 0.2, 0.22], False),
    Model("supercar", 4.5, 2.0, 0.65, 1.6, 0.4, -0.1, 0.34, [0.1, 0.7, 0.3], False),
    Model("city car", 4.15, 1.7, 0.9, 2.5, 0.75, -0.2, 0.28, [0.9, 0.5, 0.65], False),
    Model("rally hatch", 4.2, 1.8, 0.85, 2.2, 0.6, -0.35, 0.33, [0.2, 0.4, 0.8], False),
]

TYRE_WIDTH = 0.22
# The share of a body's length between its axles: a hatchback of 4.15 m has 2.5 m.
WHEELBASE_SHARE = 0.6
# How far the loaded springs of the world cars (1000 kg on four) hold each wheel above its
# unloaded place.
SPRING_SAG = 0.07
BUMPER_DEPTH = 0.14
BUMPER_OVERHANG = 0.04  # wider than the body, both sides together


def chassis_size(model):
    """The box a world car collides with: its lower body out to its bumpers."""
    return vec(model.width + BUMPER_OVERHANG, model.height, model.length + BUMPER_DEPTH)


def wheel_places(model, ride_height, sag=SPRING_SAG):
    """The wheel centres of a model, from its chassis centre, with the springs unloaded (+X is
    the car's left): the tyres' outer faces flush with the body's sides, the axles a wheelbase
    apart about the middle, and low enough that the loaded springs hold the chassis centre at
    `ride_height` above level ground. A car that stands without physics (in the showroom) has
    no sag: its wheels are drawn on the floor."""
    x = model.width / 2 - TYRE_WIDTH / 2
    z = model.length * WHEELBASE_SHARE / 2
    y = model.wheel_radius - ride_height - sag
    return [("WheelFL", vec(x, y, z)), ("WheelFR", vec(-x, y, z)),
            ("WheelRL", vec(x, y, -z)), ("WheelRR", vec(-x, y, -z))]


def paint_name(k):
    """The material of world car k's body (slot k, 0 to 19)."""
    return "CarBody{}".format(k + 1)


def factory_paint_name(k):
    """The showroom's model k keeps the paint it came in, whatever the paint shop does."""
    return "FactoryPaint{}".format(k + 1)


def materials():
    out = {}
    for k, model in enumerate(MODELS):
        out[paint_name(k)] = {"color": model.paint + [1]}
    for k, model in enumerate(MODELS):
        out[factory_paint_name(k)] = {"color": model.paint + [1]}
    out.update({
        "HeadLamp": {"color": [1, 0.96, 0.8, 1]},
        "TailLamp": {"color": [0.7, 0.05, 0.05, 1]},
        "Hubcap": {"color": [0.72, 0.74, 0.78, 1]},
        "Seat": {"color": [0.16, 0.15, 0.15, 1]},
    })
    return out


def body(model, paint):
    """The lower body's renderer, for the object at the chassis centre."""
    return renderer("box", vec(model.width, model.height, model.length), paint)


def parts(model, paint):
    """What stands on and round the lower body, placed from the chassis centre: the cabin (its
    windows, seats and painted roof), a load bed, lamps and bumpers."""
    w, h, l = model.width, model.height, model.length
    top = h / 2
    out = [
        shape("Cabin", "box", [0, top + model.cabin_height / 2, model.cabin_z],
              [w - 0.16, model.cabin_height, model.cabin_length], "Glass"),
        shape("Roof", "box", [0, top + model.cabin_height + 0.035, model.cabin_z],
              [w - 0.1, 0.07, model.cabin_length * 0.92], paint),
        shape("Seats", "box", [0, top + 0.2, model.cabin_z - 0.1],
              [w - 0.4, 0.4, max(model.cabin_length - 0.6, 0.6)], "Seat"),
    ]
    if model.bed:
        # The open bed behind the cabin: its dark floor, just under the body's top.
        bed_front = model.cabin_z - model.cabin_length / 2
        bed_back = -l / 2 + 0.12
        out.append(shape("Bed", "box", [0, top + 0.005, (bed_front + bed_back) / 2],
                         [w - 0.2, 0.02, bed_front - bed_back], "Tyre"))
    lamp_x = w / 2 - 0.28
    lamp_y = top - 0.16
    for side, x in (("Left", lamp_x), ("Right", -lamp_x)):
        out.append(shape("HeadLamp" + side, "box", [x, lamp_y, l / 2 + 0.01],
                         [0.34, 0.14, 0.04], "HeadLamp"))
        out.append(shape("TailLamp" + side, "box", [x, lamp_y, -l / 2 - 0.01],
                         [0.3, 0.12, 0.04], "TailLamp"))
    for name, z in (("FrontBumper", l / 2), ("RearBumper", -l / 2)):
        out.append(shape(name, "box", [0, -h / 2 + 0.1, z], [w + 0.04, 0.18, 0.14], "Tyre"))
    return out


def wheel_parts(radius, width=TYRE_WIDTH, hub="Hubcap"):
    """A tyre with its hubcap, lying on its side: the cylinder turned a quarter about the car's
    length, so that it rolls about the axle (X) as its wheel turns."""
    d = radius * 2
    return [
        shape("Tyre", "cylinder", [0, 0, 0], [d, width, d], "Tyre", rotation=[0, 0, 90]),
        shape("Hub", "cylinder", [0, 0, 0], [d * 0.58, width + 0.03, d * 0.58], hub,
              rotation=[0, 0, 90]),
    ]


def wheels(model, places):
    """The model's tyres at the wheel places (name, position from the chassis centre)."""
    return [obj(name, position, children=wheel_parts(model.wheel_radius))
            for name, position in places]
