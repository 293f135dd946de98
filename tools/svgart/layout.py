"""Where everything sits on the 1080x1920 reference canvas. The pictures, the track
waypoints, the mock-up and assets/content/layout.json are all made from these numbers."""
import math

W, H = 1080, 1920
PX_PER_UNIT = 100
ORIGIN = (540, 960)      # world (0, 0) is the canvas centre; world y points up


def world(px, py):
    return (round((px - ORIGIN[0]) / PX_PER_UNIT, 4), round((ORIGIN[1] - py) / PX_PER_UNIT, 4))


# ---- racetrack: a stadium (two straights, two half circles), centreline in px ---------------
TRACK_C = (540, 585)
TRACK_HALF_W = 445       # centreline half width (to the far point of the end circles)
TRACK_R = 180            # centreline radius of the end circles = centreline half height
TRACK_BAND = 110         # width of the running band
TRACK_STRAIGHT = TRACK_HALF_W - TRACK_R   # half length of each straight
TRACK_IMG = (1040, 530)  # size of track/track.svg, centred on TRACK_C
N_WAYPOINTS = 28
END_LINE_X = 760         # end line on the bottom straight (waypoint 0: laps end here)
START_INDEX = 23         # waypoint where dropped cats join the track

# the perimeter, walked from the end line along the bottom straight to the right (+x on screen),
# up the right end, left along the top, down the left end and back.
def _perimeter():
    s = TRACK_STRAIGHT * 2
    arc = math.pi * TRACK_R
    return [("bottom", s), ("right", arc), ("top", s), ("left", arc)], 2 * s + 2 * arc


def track_point(dist):
    """Point on the centreline `dist` px along the loop from the end line."""
    cx, cy = TRACK_C
    segs, total = _perimeter()
    d = (dist + (END_LINE_X - (cx - TRACK_STRAIGHT))) % total
    for name, L in segs:
        if d <= L:
            break
        d -= L
    if name == "bottom":
        return (cx - TRACK_STRAIGHT + d, cy + TRACK_R)
    if name == "right":
        a = math.pi / 2 - d / TRACK_R
        return (cx + TRACK_STRAIGHT + TRACK_R * math.cos(a), cy + TRACK_R * math.sin(a))
    if name == "top":
        return (cx + TRACK_STRAIGHT - d, cy - TRACK_R)
    a = -math.pi / 2 - d / TRACK_R
    return (cx - TRACK_STRAIGHT + TRACK_R * math.cos(a), cy + TRACK_R * math.sin(a))


def waypoints_px():
    _, total = _perimeter()
    return [track_point(total * i / N_WAYPOINTS) for i in range(N_WAYPOINTS)]


START_LINE = waypoints_px()[START_INDEX]
END_LINE = waypoints_px()[0]
BAND_TOP_INNER = TRACK_C[1] + TRACK_R - TRACK_BAND / 2    # inner edge of the bottom straight

# ---- board -----------------------------------------------------------------------------------
CELL = 150               # cell tile size (1.5 world units)
CELL_GAP = 10            # _DistanceOffset 0.1
MAX_COLUMNS, MAX_ROWS = 4, 5
BOARD_C = (540, 1240)

# ---- HUD (centres and sizes in px) -------------------------------------------------------------
TOP_BAR = (0, 0, 1080, 270)
BOTTOM_BAR = (0, 1660, 1080, 260)
HUD = {
    "level_badge": ((105, 125), (170, 170)),
    "coins": ((415, 85), (430, 110)),
    "exp_bar": ((415, 192), (430, 48)),
    "diamonds": ((785, 80), (270, 100)),
    "coca": ((785, 200), (270, 100)),
    "earning_line": ((540, 299), (480, 54)),
}
BUTTONS = {  # handler -> (centre, size, visible)
    "OpenSettings": ((990, 82), (130, 130), True),
    "OpenDiamondsShop": ((785, 80), (270, 120), True),
    "OpenTradeCoca": ((785, 200), (270, 120), True),
    "OpenWheelLucky": ((105, 930), (140, 140), True),
    "OpenMission": ((105, 1090), (140, 140), True),
    "InteractBoostShop": ((105, 1250), (140, 140), True),
    "InteractMoreCash": ((975, 930), (140, 140), True),
    "InteractFoodShop": ((975, 1090), (140, 140), False),
    "OpenKittyShop": ((120, 1792), (150, 150), True),
    "OpenUpgradeShop": ((320, 1792), (150, 150), True),
    "GetReward": ((540, 1780), (230, 230), True),
    "OpenShop": ((760, 1792), (150, 150), True),
    "OpenSpeedUp": ((960, 1792), (150, 150), True),
}
DELETE_HOUSE = ((975, 1470), (170, 190))
WALKER_Y = 510
WALKER_X = (330, 750)
COIN_PILE = (760, 632)
BASE_MARKER = 44
BASE_MARKER_GAP = 8
MARKERS_Y = 655
LABEL_Y = 600
BONUS_BALLOON = ((905, 700), (150, 220))
PANEL = ((540, 990), (960, 1300))
