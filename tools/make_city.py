#!/usr/bin/env python3
"""Writes scenes/City.json, the first world of the game.

The game opens on the main menu, where the player picks one of the twenty cars and starts with
it. The city has a square where the walking character starts, a dealership with a showroom of the
twenty car models, a parking lot where the player's cars stand (each can be boarded and left), a
garage with a bay for each of the twenty car slots, each bay holding the button that sells its
car, a customisation workshop with its five shop panels, a wheel picker and a box picker, an
elevator, spinning props, an information kiosk that offers its button nearby, a shop entrance
that swaps the walking controls for the shop's, trees culled by their distance from the player,
the settings menu, a link to the game's web page and the road to the highway scene.

Usage:
  python3 tools/make_city.py --out scenes/City.json     # write the scene
  python3 tools/make_city.py --check scenes/City.json   # exit 1 if the file is not what we write

The output depends on nothing but this script, so the committed scene can be checked against it.
"""

import argparse
import sys

CAR_SLOTS = 20  # every per-car array holds the twenty slots, 0 to 19

# Where things stand in the city, in metres (x east, y up, z north).
SQUARE = [0, 0, 0]
DEALERSHIP = [40, 0, 12]
PARKING_LOT = [20, 0, -15]
GARAGE = [-30, 0, 20]
MAIN_MENU = [0, 30, -40]
WORKSHOP = [-30, 0, -25]
ELEVATOR = [60, 0, -10]
KIOSK = [8, 0, 6]
SETTINGS = [0, 0, 0]
HIGHWAY_EXIT = [0, 0, 80]
PAINT_SHOP = [-48, 0, -25]

# Names a level designer reads in paths and bindings. Slot k (0 to 19) is named k + 1, as the
# garage's sale operations Venda1 ... Venda20 are.
DEALERSHIP_NAME = "Dealership"
SHOWROOM = DEALERSHIP_NAME + "/Showroom"
SHOWROOM_CAMERA = DEALERSHIP_NAME + "/Camera"
SHOWROOM_CONTROLS = DEALERSHIP_NAME + "/Controls"
CHARACTER = "Character"
CHARACTER_CAMERA = CHARACTER + "/Camera"
CHARACTER_CONTROLS = CHARACTER + "/Controls"
PLAYER_CARS = "PlayerCars"
GARAGE_NAME = "Garage"
MAIN_MENU_NAME = "MainMenu"
WORKSHOP_NAME = "Workshop"
PANEL_OPTIONS = 11  # each shop panel offers eleven options
WHEEL_STYLES = 18   # the wheel picker's choices, four wheels each
WHEEL_CORNERS = [("FrontLeft", [-0.8, 0.35, 1.3]), ("FrontRight", [0.8, 0.35, 1.3]),
                 ("RearLeft", [-0.8, 0.35, -1.3]), ("RearRight", [0.8, 0.35, -1.3])]
BOXES = 5
LINK_URL = "https://example.org/rodovia"


def slot_name(prefix, slot):
    return "{}{}".format(prefix, slot + 1)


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


def button(bindings=None, enabled=True):
    c = {"type": "UiButton"}
    if not enabled:
        c["enabled"] = False
    if bindings:
        c["onClick"] = bindings
    return c


def image(color, enabled=True):
    c = {"type": "UiImage"}
    if not enabled:
        c["enabled"] = False
    c["fields"] = {"color": color}
    return c


def set_active(path, active):
    return "{}:setActive({})".format(path, "true" if active else "false")


# Showing the showroom and hiding the character, or the reverse. A purchase returns to the
# character by itself (SelectionCar.Iniciar); leaving without buying takes these bindings.
def to_showroom():
    return [set_active(p, True) for p in (SHOWROOM, SHOWROOM_CAMERA, SHOWROOM_CONTROLS)] + [
        set_active(p, False) for p in (CHARACTER, CHARACTER_CAMERA, CHARACTER_CONTROLS)
    ]


def to_character():
    return [set_active(p, True) for p in (CHARACTER, CHARACTER_CAMERA, CHARACTER_CONTROLS)] + [
        set_active(p, False) for p in (SHOWROOM, SHOWROOM_CAMERA, SHOWROOM_CONTROLS)
    ]


def dealership():
    # The dealership component sits on the building itself, which nothing switches off: its
    # refresh has to run while the player is away, since it is what hides a sold car.
    selection_car = {
        "type": "SelectionCar",
        "enabled": False,  # entering the dealership enables it
        "fields": {
            "CarrosSeleçao": [SHOWROOM + "/" + slot_name("Model", k) for k in range(CAR_SLOTS)],
            "CarrosJogador": [PLAYER_CARS + "/" + slot_name("Car", k) for k in range(CAR_SLOTS)],
            "IndexCar": 0,
            "BotaoProximo": SHOWROOM_CONTROLS + "/NextButton",
            "BotaoAnterior": SHOWROOM_CONTROLS + "/PreviousButton",
            "BotaoIniciar": SHOWROOM_CONTROLS + "/BuyButton",
            "QuantidadeCarros": CAR_SLOTS - 1,
            "CameraSeleçao": SHOWROOM_CAMERA,
            "CarrosSpawnados": 0,
            "AvisoLimiteCarros": SHOWROOM_CONTROLS + "/LimitWarning",
            "AvisoCarroComprado": SHOWROOM_CONTROLS + "/BoughtNotice",
            "Personagem": CHARACTER,
            "CamPerso": CHARACTER_CAMERA,
            "CanvasPerso": CHARACTER_CONTROLS,
            "CarrosConsecionaria": SHOWROOM,
            "CanvasConsecionaria": SHOWROOM_CONTROLS,
            "CarrosComprados": [False] * CAR_SLOTS,
            "ScriptGaragem": GARAGE_NAME,
        },
    }
    dealer = DEALERSHIP_NAME + ":SelectionCar."
    # The models share the turntable in the middle of the showroom; only the selected one shows.
    models = [
        obj(slot_name("Model", k), [0, 0.2, 0], active=(k == 0)) for k in range(CAR_SLOTS)
    ]
    # The controls float in front of the showroom camera, laid out as on the screen.
    controls = [
        obj("PreviousButton", [-0.6, -0.3, 1], [button()]),
        obj("NextButton", [0.6, -0.3, 1], [button()]),
        obj("BuyButton", [0, -0.45, 1],
            [button([dealer + "Iniciar", dealer + "AcoountSpawns"])]),
        # Shown in place of the buy button while three cars stand in the world.
        obj("LimitWarning", [0, -0.45, 1], [image([1, 0.2, 0.1, 1])], active=False),
        # "Already bought": shown through the image's enabled flag.
        obj("BoughtNotice", [0, 0.35, 1], [image([1, 0.8, 0, 1], enabled=False)]),
        obj("LeaveButton", [-0.8, 0.4, 1], [button(to_character())]),
    ]
    return obj(
        DEALERSHIP_NAME,
        DEALERSHIP,
        [selection_car],
        [
            obj("Showroom", [0, 0, 6], children=models, active=False),
            obj("Camera", [0, 1.6, 0], rotation=[8, 0, 0], active=False),
            obj("Controls", [0, 1.6, 0], children=controls, active=False),
        ],
    )


def character():
    controls = [
        obj("Joystick", [-0.7, -0.4, 1], [image([1, 1, 1, 0.5])]),
        obj("EnterDealershipButton", [0.7, -0.4, 1],
            [button(to_showroom() + [DEALERSHIP_NAME + ":SelectionCar.EntrarConsecionaria"])]),
        obj("SettingsButton", [0.8, 0.45, 1], [button([set_active("Settings/Menu", True)])]),
    ]
    # The character, its camera and its controls wait behind the main menu until a start.
    character = obj(
        CHARACTER,
        SQUARE,
        [{"type": "Body", "fields": {"radius": 0.4}}],
        [
            obj("Camera", [0, 1.8, -4], rotation=[12, 0, 0], active=False),
            obj("Controls", [0, 1.8, -3], children=controls, active=False),
        ],
        active=False,
    )
    character["tag"] = "Player"  # distance culling measures from here
    return character


def player_car(k):
    """A drivable car: its controller, boarding and leaving, its driving camera and controls,
    and the door point where the character stands after leaving it."""
    path = PLAYER_CARS + "/" + slot_name("Car", k)
    unlock = {
        "type": "UnlockVehicle",
        "fields": {
            "VehicleCanvas": path + "/DriveControls",
            "CameraPersonagem": CHARACTER_CAMERA,
            "CameraCarro": path + "/DriveCamera",
            "CanvasPersonagem": CHARACTER_CONTROLS,
            "Personagem": CHARACTER,
            "Target": path + "/DoorPoint",
            "Target1": CHARACTER,
        },
    }
    drive_controls = [
        obj("Steering", [-0.7, -0.4, 1], [image([1, 1, 1, 0.5])]),
        obj("LeaveButton", [0.8, 0.4, 1], [button([path + ":UnlockVehicle.Block"])]),
    ]
    # The board button is offered only while the character stands at the car; from further away
    # a marker over the roof shows where the car is. The volume reaches half a bay to each side,
    # so the cars in the next bays do not touch it.
    nearby = {"type": "Trigger",
              "fields": {"Objeto": path + "/BoardButton", "MobileDrag": path + "/Marker"}}
    return obj(
        slot_name("Car", k),
        [3 * (k % 10), 0, 6 * (k // 10)],
        [{"type": "VehicleController", "enabled": False}, unlock,
         {"type": "Body", "fields": {"radius": 1.2}},
         {"type": "TriggerVolume", "fields": {"shape": "box", "size": [3, 2, 5]}}, nearby],
        [
            obj("BoardButton", [-1.2, 1.2, 0], [button([path + ":UnlockVehicle.Unlock"])],
                active=False),
            obj("Marker", [0, 2.5, 0], [image([1, 0.8, 0.1, 0.9])]),
            obj("DoorPoint", [-1.5, 0, 0]),
            obj("DriveCamera", [0, 2.2, -6], rotation=[10, 0, 0], active=False),
            obj("DriveControls", [0, 2.2, -5], children=drive_controls, active=False),
        ],
        active=False,
    )


def parking_lot():
    # Two rows of ten bays, 3 m wide and 6 m apart; a car stands in its bay once bought.
    return obj(PLAYER_CARS, PARKING_LOT, children=[player_car(k) for k in range(CAR_SLOTS)])


def main_menu():
    menu = {
        "type": "SelectionCarMenu",
        "fields": {
            "IndexVehicle": 0,
            "Script": DEALERSHIP_NAME,
            "CameraMenu": MAIN_MENU_NAME + "/Camera",
            "CanvasMenu": MAIN_MENU_NAME + "/Controls",
            "BotoesIniciar": [MAIN_MENU_NAME + "/Controls/" + slot_name("StartCar", k)
                              for k in range(CAR_SLOTS)],
            "ScriptGaragem": GARAGE_NAME,
        },
    }
    menu_path = MAIN_MENU_NAME + ":SelectionCarMenu."
    # A row of twenty choices across the screen; the start button of the chosen car below it.
    choices = [
        obj(slot_name("ChooseCar", k), [-0.95 + 0.1 * k, 0.2, 1],
            [button([menu_path + slot_name("Carro", k)])])
        for k in range(CAR_SLOTS)
    ]
    starts = [
        obj(slot_name("StartCar", k), [0, -0.3, 1], [button([menu_path + "Iniciar"])],
            active=(k == 0))
        for k in range(CAR_SLOTS)
    ]
    return obj(
        MAIN_MENU_NAME,
        MAIN_MENU,
        [menu],
        [
            obj("Camera", [0, 0, 0], rotation=[35, 0, 0]),
            obj("Controls", [0, 0, 1], children=choices + starts),
        ],
    )


# The five shop panels: a class, the names of its eleven operations and what it sells.
SHOP_PANELS = [
    ("Paint", "PinturaTodosCarros", ["Pintura{}".format(n) for n in range(1, 12)]),
    ("Pattern", "PadraoPinturaCarros", ["Padrao{}".format(n) for n in range(1, 12)]),
    ("Sticker", "AdesivoTodosCarros", ["Adesivo{}".format(n) for n in range(1, 12)]),
    ("SoundKit", "LojadeSomTodosCarros", ["LojaDeSom{}".format(n) for n in range(1, 12)]),
    ("Part", "OficinaTodosCarros", ["B{:02}".format(n) for n in range(1, 12)]),
]


def workshop():
    """The customisation workshop: a show car on a lift, the five panels with the option each
    shows on the car, the wheel and box pickers, and the shop's own controls."""
    car_path = WORKSHOP_NAME + "/ShowCar"
    panels = []
    car_parts = []
    for row, (name, cls, operations) in enumerate(SHOP_PANELS):
        # What the panel shows on the car: one object per option, the first one to begin with.
        car_parts.append(obj(name, [0, 0, 0], children=[
            obj("{}{}".format(name, n + 1), [0, 0.6, 0], active=(n == 0))
            for n in range(PANEL_OPTIONS)]))
        panel_component = {
            "type": cls,
            "fields": {"Botoes": ["{}/{}/{}{}".format(car_path, name, name, n + 1)
                                  for n in range(PANEL_OPTIONS)]},
        }
        buttons = [
            obj("Option{}".format(n + 1), [-0.9 + 0.16 * n, 0.5 - 0.2 * row, 1],
                [button(["{}/Panels/{}:{}.{}".format(WORKSHOP_NAME, name, cls, op)])])
            for n, op in enumerate(operations)
        ]
        panels.append(obj(name, [0, 0, 0], [panel_component], buttons))

    wheel_paths = []
    wheel_sets = []
    for style in range(WHEEL_STYLES):
        set_name = "Style{}".format(style + 1)
        wheels = []
        for corner, position in WHEEL_CORNERS:
            wheels.append(obj(corner, position, active=(style == 0)))
            wheel_paths.append("{}/Wheels/{}/{}".format(car_path, set_name, corner))
        wheel_sets.append(obj(set_name, [0, 0, 0], children=wheels))
    wheel_picker = {
        "type": "SeleçaoRodas",
        "fields": {
            "Rodas": wheel_paths,
            "RodasIndex": 0,
            "BotaoProximo": WORKSHOP_NAME + "/ShopControls/NextWheels",
            "BotaoAnterior": WORKSHOP_NAME + "/ShopControls/PreviousWheels",
            "QuantidadeFrente": WHEEL_STYLES - 1,
            "QuantidadeTraz": 0,
        },
    }
    box_picker = {
        "type": "SelectionCaixas",
        "fields": {
            "Caixas": ["{}/Boxes/Box{}".format(car_path, n + 1) for n in range(BOXES)],
            "Index": 0,
            "QuantidadeCaixas": BOXES - 1,
            "BotaoProximo": WORKSHOP_NAME + "/ShopControls/NextBox",
            "BotaoAnterior": WORKSHOP_NAME + "/ShopControls/PreviousBox",
        },
    }
    boxes = [obj("Box{}".format(n + 1), [0, 0.8, -1.8], active=(n == 0)) for n in range(BOXES)]
    picker_path = car_path + ":"
    shop_controls = [
        obj("PreviousWheels", [-0.9, -0.6, 1], [button()]),
        obj("NextWheels", [-0.6, -0.6, 1], [button()]),
        obj("PreviousBox", [0.6, -0.6, 1], [button([picker_path + "SelectionCaixas.Anterior"])]),
        obj("NextBox", [0.9, -0.6, 1], [button([picker_path + "SelectionCaixas.Proximo"])]),
    ]
    # Walking into the shop swaps the character's joystick for the shop's controls.
    entrance = {
        "type": "Trigger",
        "fields": {"Objeto": WORKSHOP_NAME + "/ShopControls",
                   "MobileDrag": CHARACTER_CONTROLS + "/Joystick"},
    }
    return obj(
        WORKSHOP_NAME,
        WORKSHOP,
        children=[
            obj("ShowCar", [0, 0, 0], [wheel_picker, box_picker], car_parts + [
                obj("Wheels", [0, 0, 0], children=wheel_sets),
                obj("Boxes", [0, 0, 0], children=boxes),
            ]),
            obj("Panels", [0, 1.6, -3], children=panels),
            obj("ShopControls", [0, 1.6, -3], children=shop_controls, active=False),
            obj("Entrance", [0, 0, 6],
                [{"type": "TriggerVolume", "fields": {"shape": "box", "size": [6, 4, 2]}},
                 entrance]),
        ],
    )


def elevator():
    path = "Elevator"
    lift = [
        {"type": "AnimationController"},
        # Leaving the cabin's volume puts the elevator in its resting state.
        {"type": "TriggerVolume", "fields": {"shape": "box", "size": [3, 3, 3]}},
        {"type": "Elevador", "fields": {"Anim": path, "Boleanas": [False, False, True]}},
    ]
    return obj(path, ELEVATOR, lift, [
        obj("UpButton", [1.6, 1.2, 0], [button([path + ":Elevador.OpenElevador"])]),
        obj("DownButton", [1.6, 0.9, 0], [button([path + ":Elevador.CloseElevador"])]),
    ])


def props():
    """Spinning props, and trees lining the streets that are culled by their distance from the
    player."""
    trees = [obj("Tree{}".format(n + 1), [-60 + 12 * (n % 11), 0, -60 + 40 * (n // 11)])
             for n in range(33)]
    culling = {
        "type": "Otimizacao",
        "fields": {"_OBJETOS": ["Props/Trees/" + t["name"] for t in trees],
                   "DistanciaMaxima": 100},
    }
    return obj("Props", [0, 0, 0], [culling], [
        obj("Windmill", [-45, 12, 40], [{"type": "Rotacao", "fields": {"velocidade": 6}}]),
        obj("DealershipSign", [40, 8, 4], [{"type": "Rotacao"}]),
        obj("Trees", [0, 0, 0], children=trees),
    ])


def kiosk():
    # The kiosk's information button shows only while the character stands within 3 m.
    proximity = {
        "type": "Distance",
        "fields": {"Botao": "Kiosk/InfoButton", "PontoB": CHARACTER, "Distançia": 3},
    }
    return obj("Kiosk", KIOSK, [proximity], [
        obj("InfoButton", [0, 1.5, 0], [button([set_active("Kiosk/InfoPanel", True)])],
            active=False),
        obj("InfoPanel", [0, 1.5, 0.1],
            [image([1, 1, 1, 0.9])],
            [obj("CloseButton", [0.4, 0.3, 0], [button([set_active("Kiosk/InfoPanel", False)])])],
            active=False),
    ])


def settings():
    """The settings menu, opened from the character's controls: three quality levels, shadows
    on and off by swapping the two suns, a link to the game's web page and the road to the
    highway."""
    graficos = {
        "type": "Graficos",
        "fields": {"DirectionalSombra": "Settings/SunWithShadows",
                   "DirectionalSemSombra": "Settings/SunWithoutShadows"},
    }
    g = "Settings:Graficos."
    menu = [
        obj("Low", [-0.4, 0.3, 1], [button([g + "Baixo"])]),
        obj("Medium", [0, 0.3, 1], [button([g + "Medio"])]),
        obj("High", [0.4, 0.3, 1], [button([g + "Alto"])]),
        obj("ShadowsOn", [-0.2, 0, 1], [button([g + "AtivarSombras"])]),
        obj("ShadowsOff", [0.2, 0, 1], [button([g + "DesativarSombras"])]),
        obj("WebPage", [0, -0.3, 1],
            [button(['Settings:OpenBrowser.OpenHTML("{}")'.format(LINK_URL)])]),
        obj("Close", [0.6, 0.4, 1], [button([set_active("Settings/Menu", False)])]),
    ]
    return obj("Settings", SETTINGS,
               [graficos, {"type": "OpenBrowser"}],
               [
                   obj("SunWithShadows", [0, 50, 0], rotation=[50, -30, 0]),
                   obj("SunWithoutShadows", [0, 50, 0], rotation=[50, -30, 0], active=False),
                   obj("Menu", [0, 1.8, -3], children=menu, active=False),
               ])


def highway_exit():
    # The road out of town: its sign loads the highway scene.
    return obj("HighwayExit", HIGHWAY_EXIT, [{"type": "LevelLoader"}], [
        obj("GoButton", [0, 1.5, 0], [button(['HighwayExit:LevelLoader.LoadLevel("Highway")'])]),
    ])


def garage():
    garagem = {
        "type": "Garagem",
        "fields": {
            "Script": DEALERSHIP_NAME,
            "CarrosDrop": [False] * CAR_SLOTS,
            "GroupsCarros1": [GARAGE_NAME + "/" + slot_name("Group", k) for k in range(CAR_SLOTS)],
        },
    }
    # A group for each slot, shown while its car is owned; its sell button sells that slot only.
    groups = [
        obj(
            slot_name("Group", k),
            [2.5 * (k % 10), 0, 4 * (k // 10)],
            [image([0.2, 0.2, 0.25, 1])],
            [obj("SellButton", [0, 1.2, 0],
                 [button(["{}:Garagem.{}".format(GARAGE_NAME, slot_name("Venda", k))])])],
            active=False,
        )
        for k in range(CAR_SLOTS)
    ]
    return obj(GARAGE_NAME, GARAGE, [garagem], groups)


def ad_unlocks():
    """The ad-funded unlocks: the ads manager with the ad-locked slots, a wall of twenty lock
    covers at the back of the showroom, one per car slot, each with its button that chooses the
    slot and shows the rewarded video, the data object that carries the five persistent unlock
    values, and their unlock flags with the five buttons that record a press."""
    slots = "Ads:AnunciosSeleçao."
    covers = [
        obj(slot_name("Lock", k), [-9.5 + k, 2.5, 0], [image([0.1, 0.1, 0.1, 0.85])], [
            obj("Watch", [0, -0.6, -0.05],
                [button([slots + slot_name("SetQualCar", k), "Ads:AdsManager.ShowRewarded"])]),
        ])
        for k in range(CAR_SLOTS)
    ]
    manager = obj("Ads", [0, 0, 0], [
        {"type": "AdsManager"},
        {"type": "AnunciosSeleçao",
         "fields": {"Blocks": ["AdLocks/" + slot_name("Lock", k) for k in range(CAR_SLOTS)]}},
    ])
    wall = obj("AdLocks", [DEALERSHIP[0], DEALERSHIP[1], DEALERSHIP[2] + 16], children=covers)
    data = obj("Data", [0, 0, 0], [{"type": "DATA"}])
    data["tag"] = "DATA"  # the single instance looks itself up by this tag
    flag_buttons = [
        obj("Car{}Button".format(n), [-1 + 0.5 * (n - 1), 0.8, 0],
            [button(["UnlockFlags:DesbloqueioCarro.DesblockCar{}".format(n)])])
        for n in range(1, 6)
    ]
    flags = obj("UnlockFlags", [DEALERSHIP[0], DEALERSHIP[1], DEALERSHIP[2] + 15], [
        {"type": "DesbloqueioCarro",
         "fields": {"CarrosDesblock": [False] * 5, "IdClick": [0] * 5}},
    ], flag_buttons)
    return [manager, wall, data, flags]


# The music player's panel stands by the square, across from the kiosk.
MUSIC_PLAYER_NAME = "MusicPlayer"
MUSIC_PLAYER = [-8, 0, 6]


def music_player():
    """The music player: its open button shows the file picker, where the player chooses a song
    on the device; play and pause work once a song is loaded, and the status line says whether
    one is loaded and whether it plays. The radio is the sound source that plays it."""
    p = MUSIC_PLAYER_NAME
    player = {
        "type": "AudioPlayer",
        "fields": {"audioSource": p + "/Radio", "statusText": p + "/Panel/Status",
                   "playButton": p + "/Panel/Play", "pauseButton": p + "/Panel/Pause",
                   "abrirMusica": p + "/Panel/Open"},
    }
    # Play and pause wait for a song; a successful load makes play interactable.
    waiting = {"type": "UiButton", "fields": {"interactable": False}}
    panel = [
        obj("Status", [0, 0.3, 0], [{"type": "UiText", "fields": {"text": ""}}]),
        obj("Open", [-0.4, 0, 0], [button([p + ":AudioPlayer.abirMusicabotao"])]),
        obj("Play", [0, 0, 0], [dict(waiting)]),
        obj("Pause", [0.4, 0, 0], [dict(waiting)]),
    ]
    return obj(p, MUSIC_PLAYER, [player], [
        obj("Radio", [0, 1, 0], [{"type": "SoundSource"}]),
        obj("Panel", [0, 1.5, 0.1], [image([0.1, 0.1, 0.12, 0.9])], panel),
    ])


def renderer(mesh, size, material):
    return {"type": "Renderer", "fields": {"mesh": mesh, "size": size, "material": material}}


def paint_shop_materials():
    """The paint shop's materials: the body and trim that the colour buttons paint on every car
    that uses them, the windows, and the skin that the live skin panel downloads onto."""
    return {
        "CarBody": {"color": [0.9, 0.9, 0.9, 1]},
        "CarTrim": {"color": [0.15, 0.15, 0.15, 1]},
        "Glass": {"color": [0.3, 0.4, 0.5, 0.6]},
        "SharedSkin": {"color": [1, 1, 1, 1]},
    }


def paint_shop():
    """The paint shop beside the workshop: colour buttons for the body and the trim, a show car
    that takes a skin downloaded from the URL typed into the skin field (on that car alone) and
    whose trunk lid opens and closes with its button, a second car in the same paint, and a
    live skin panel whose field skins the shared material of a trailer and a banner as it is
    typed."""
    shop = "PaintShop"
    car = shop + "/ShowCar"
    colours = [("Red", [0.8, 0.1, 0.1, 1], "CarBody"), ("Blue", [0.1, 0.3, 0.8, 1], "CarBody"),
               ("Yellow", [0.95, 0.8, 0.1, 1], "CarBody"), ("Black", [0.05, 0.05, 0.05, 1], "CarBody"),
               ("Chrome", [0.8, 0.8, 0.85, 1], "CarTrim"), ("Matte", [0.2, 0.2, 0.2, 1], "CarTrim")]
    colour_buttons = [
        obj(name, [-0.75 + 0.3 * n, 0.6, 1],
            [button(), image(color), {"type": "SetColorUI", "fields": {"Materials": [material]}}])
        for n, (name, color, material) in enumerate(colours)
    ]
    controls = [
        obj("SkinField", [-0.5, 0.1, 1], [{"type": "UiInputField"}]),
        obj("SkinButton", [0.3, 0.1, 1], [button([car + ":URL_texture.skin"])]),
        obj("TrunkButton", [0.7, 0.1, 1], [button()]),
        obj("LiveSkinButton", [0.7, -0.3, 1], [button([set_active(shop + "/LiveSkin", True)])]),
    ]
    # Shown on demand: while it is open, every frame fetches what its field holds.
    live_skin = obj("LiveSkin", [0, 1.6, -2.5],
                    [{"type": "URL_texture0",
                      "fields": {"Field": shop + "/LiveSkin/Field", "Mat": "SharedSkin"}}],
                    [obj("Field", [0, 0, 0], [{"type": "UiInputField"}]),
                     obj("Close", [0.5, 0.2, 0], [button([set_active(shop + "/LiveSkin", False)])])],
                    active=False)
    trunk = {"type": "PortaMalasFodaaum",
             "fields": {"PortaMalas": car + "/Lid", "RotacAberto": [-70, 0, 0],
                        "RotacFechada": [0, 0, 0], "Botao": shop + "/Controls/TrunkButton"}}
    show_car = obj("ShowCar", [0, 0, 0], [
        renderer("box", [1.8, 1.2, 4.2], "CarBody"),
        {"type": "URL_texture", "fields": {"inputText": shop + "/Controls/SkinField"}},
        trunk,
    ], [
        obj("Trim", [0, -0.5, 0], [renderer("box", [1.9, 0.2, 4.3], "CarTrim")]),
        obj("Windows", [0, 0.8, 0.2], [renderer("box", [1.6, 0.5, 2.0], "Glass")]),
        # Hinged at its front edge, over the boot.
        obj("Lid", [0, 0.65, -1.6], [renderer("box", [1.7, 0.1, 1.0], "CarBody")]),
    ])
    second_car = obj("SecondCar", [4, 0, 0], [renderer("box", [1.8, 1.2, 4.2], "CarBody")],
                     [obj("Trim", [0, -0.5, 0], [renderer("box", [1.9, 0.2, 4.3], "CarTrim")])])
    trailer = obj("SkinTrailer", [-4, 0, 0], [renderer("box", [2.4, 2.4, 6], "SharedSkin")])
    banner = obj("SkinBanner", [0, 4, 6], [renderer("plane", [6, 1, 2], "SharedSkin")])
    return obj(shop, PAINT_SHOP, children=[
        show_car, second_car, trailer, banner,
        obj("Colors", [0, 1.6, -3], children=colour_buttons),
        obj("Controls", [0, 1.6, -3], children=controls),
        live_skin,
    ])


def city():
    return {
        "scene": "City",
        "materials": paint_shop_materials(),
        "objects": [main_menu(), dealership(), character(), parking_lot(), garage(), workshop(),
                    elevator(), props(), kiosk(), settings(), highway_exit(), paint_shop()]
                   + ad_unlocks() + [music_player()],
    }


# JSON with two-space indents, keys in the order written above, and arrays of plain values
# (positions, colours, flags) on one line, or ten to a line when longer, so that the file reads
# well and diffs stay small.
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


def render():
    return dump(city()) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description="Write the City scene.")
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--out", metavar="FILE", help="write the scene to FILE")
    group.add_argument("--check", metavar="FILE", help="exit 1 if FILE differs from the scene")
    args = parser.parse_args(argv)
    text = render()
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
        print("{} differs from what tools/make_city.py writes; run "
              "python3 tools/make_city.py --out {}".format(args.check, args.check),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
