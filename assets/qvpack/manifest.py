"""Every file the game names, with the size of each image and the length of each sound.

Sizes decide hit tests, so they follow the layouts the screens place them in: buttons that sit side by side
are narrower than the distance between their centres (at the scale they are drawn with), thumbnails fit
between their neighbours' slots and the page arrows, and every variant of one face part shares one frame
so that swapping the image never moves it. Widths and heights are in pixels, drawn at scale 1 on the
1024x768 design canvas unless the note says otherwise.

Shapes (see images.py): backdrop, rect, circle, ring, frame, pair, veil, glow, dot.
"""

FULL = (1024, 768)


def img(name, w, h, shape="rect", **extra):
    return [dict(name=name, w=w, h=h, shape=shape, **extra)]


def series(pattern, numbers, w, h, shape="rect", **extra):
    """One image per number of a printf pattern ("level_%d.png"), all of one size."""
    return [dict(name=pattern % n, w=w, h=h, shape=shape, **extra) for n in numbers]


def backdrop(name):
    return img(name, *FULL, shape="backdrop")


LANGUAGE_BUTTON_NAMES = ["Chinese", "French", "German", "Spanish", "Russian", "Korean", "Japanese", "Dutch",
                         "Arabic", "Hindi", "English"]
TITLE_IMAGES = ["TITLE.png", "Arabic.png", "German.png", "Spanish.png", "French.png", "Hindi.png", "Japanese.png",
                "Korean.png", "Dutch.png", "Russian.png", "Chinese(Simplified).png"]
LOADING_TITLES = ["Main_Title_Kids.png", "Title_Chinese(Simplified).png", "Title_French.png", "Title_German.png",
                  "Title_Spanish.png", "Title_Dutch.png", "Title_Russian.png", "Title_Korean.png",
                  "Title_Japanese.png", "Title_Arabic.png", "Title_Hindi.png"]

IMAGES = [
    # Splash: the play button (538, 203) spans 428..648 x 148..258, well inside the canvas.
    *backdrop("splash_vornakit_landscape.png"),
    *img("play_portrait.png", 220, 110),

    # Title screen. Toggles rest at x -78, 977 and 1082 (105 apart), so each is under 105 wide.
    *backdrop("mainscreen_BG.png"),
    *series("level_cloud_%d.png", range(1, 4), 260, 110, "circle"),
    *img("mainscreen_play.png", 200, 200, "circle"),
    *img("main_screnn_multi.png", 90, 90, "circle"),
    *img("mainscreen_mic_on.png", 90, 90, "circle"),
    *img("mainscreen_mic_off.png", 90, 90, "circle"),
    *img("mainscreen_sound_on.png", 90, 90, "circle"),
    *img("mainscreen_sound_off.png", 90, 90, "circle"),
    # Every title shares one frame; resting at (540, 634) it stays clear of the play button below.
    *[entry for name in TITLE_IMAGES for entry in img(name, 560, 220)],

    # Language popup. Buttons are drawn at 0.6 and stand 160 apart in x and about 200 in y: 250x150 shows
    # 150x90. The box is drawn rotated 90 degrees, so its portrait image appears landscape.
    *img("Complete_PopupBg.png", *FULL, shape="veil"),
    *img("PopUp_Box.png", 640, 760),
    *img("PopUp_Close.png", 80, 80, "circle"),
    *[entry for i, lang in enumerate(LANGUAGE_BUTTON_NAMES)
      for entry in img("Language_%d.png" % i, 250, 150, caption=lang)],

    # Level select. Level buttons stand about 293 apart in x and 262 in y. The home button (drawn at 1.1)
    # and the language button stand 101 apart: 86*1.1/2 + 90/2 = 92.3 < 101.
    *backdrop("levle_bg.png"),
    # The house is drawn above the level buttons, which show through its open front.
    *img("levle_house.png", 760, 600, "frame", thickness=40),
    *series("level_%d.png", range(1, 5), 240, 210),
    *img("home.png", 86, 86, "circle"),

    # Settings panel. Column buttons stand 110 apart and are drawn at 1.1; in the dress-up level the
    # level's own Share and Menu stand 87 apart at scale 1, which sets the width: 84.
    *[entry for name in ["Setting_Setting.png", "Setting_Menu.png", "Setting_Soundon.png", "Setting_Soundoff.png",
                        "Setting_Micon.png", "Setting_Micoff.png", "Setting_Share.png", "Setting_Pre.png",
                        "Setting_nxt.png"]
      for entry in img(name, 84, 84, "circle")],

    # Hint overlay and loading overlay.
    *img("Indication_Hand.png", 90, 110),
    *img("Indication.png", 120, 120, "ring"),
    *backdrop("Loading_Bgipad.png"),
    *img("Loading_Loading.png", 120, 120, "ring"),
    *[entry for name in LOADING_TITLES for entry in img(name, 560, 220)],

    # Spa level: the face and its parts.
    *backdrop("spa_bg.png"),
    # Faces have holes where the eyes drawn behind them show through.
    *img("spa_face.png", 520, 680, "circle", holes=[(186, 317, 52, 30), (344, 309, 52, 30)]),
    *img("spa_eye_back_Left.png", 120, 70, "circle"),   # 438 and 596: 38 apart at the edges
    *img("spa_eye_back_right.png", 120, 70, "circle"),
    # Eyes line up with the eye backs at 438 and 596; open lashes and closed lids share a frame.
    *img("spa_Eye_ball_.png", 300, 70, "pair", spread=0.27),
    *img("spa_Eye_lash1.png", 320, 90, "pair", spread=0.25, blob=0.17, content=(0, 0, 320, 24)),
    *img("spa_charEB.png", 320, 90, "pair", spread=0.25, blob=0.17, content=(0, 34, 320, 58)),
    *img("spa_Injeut_mask_02.png", 420, 520, "circle", alpha=90),
    *img("spa_nose_dust.png", 70, 50, "circle", alpha=170),
    *img("spa_eyedown_L.png", 100, 40, "circle", alpha=150),
    *img("spa_eyedown_R.png", 100, 40, "circle", alpha=150),
    *img("spa_towel.png", 560, 180),
    # Pimples and marks: the nearest two of the seven spots are 41 and 33 apart in x and y.
    *img("spa_pimpledots.png", 26, 26, "circle"),
    *img("spa_pimple_marks.png", 26, 26, "circle"),
    # Brow hairs: the closest two stand 14 apart in x.
    *series("eye_brow_hair_L%d.png", range(1, 5), 12, 24),
    *series("eye_brow_hair_R%d.png", range(1, 5), 12, 24),
    # Probes. The brush probe is finger-wide; checkpoints are the same image at 0.5 (20x20, the closest two
    # 32 apart); the spot probe is drawn at 0.1 (30x30).
    *img("pimplyeDumy.png", 40, 40),
    *img("pimplyeDumy2.png", 300, 300),
    *img("showerDumy.png", 60, 60),
    *img("White_Dot.png", 40, 40, "dot"),
    *img("phase4_Water_Drop_animation.png", 18, 26, "circle"),
    # Masks cover every checkpoint (x 385..626, y 267..544); their 0.7 hit boxes at (510, 346).
    *img("spa_first_mask.png", 400, 480, "circle", alpha=210),
    *img("spa_second_mask.png", 400, 480, "circle", alpha=210),
    # Spa panel and tools. The panel at (503, 45) is widened 1.3 times; arrows sit at its two ends.
    *img("spa_panel.png", 1024, 150),
    *img("spa_next.png", 90, 90, "circle"),
    *img("spa_previous.png", 90, 90, "circle"),
    *img("spa_redmaskbottle.png", 110, 130),
    *img("spa_redmaskbottle_brush.png", 50, 150),
    *img("spa_greenmaskbottle.png", 110, 130),
    *img("spa_greenmaskbottle_brush.png", 50, 150),
    # The shower is centred at y -200, below the screen: 560 tall shows its top 80.
    *img("spa_showerpanel.png", 150, 560),
    *img("spa_showerpaneluse.png", 160, 300),
    *img("spa_towelpanel.png", 170, 100),
    *img("spa_towel_use.png", 150, 130),
    # The two slices stand 90 apart on the dish.
    *img("spa_cucumberDish.png", 230, 90, "circle"),
    *img("spa_cucumberFace_Left.png", 80, 60, "circle"),
    *img("spa_cucumberFace_right.png", 80, 60, "circle"),
    *img("spa_cucumberFace_Left1.png", 110, 80, "circle"),
    *img("spa_cucumberFace_right1.png", 110, 80, "circle"),
    *img("spa_pimpleremover_tool.png", 200, 70),
    *img("spa_Moving_pimple.png", 60, 220),
    *img("spa_cottonswab_tool.png", 200, 70),
    *img("spa_cotton_swab_s_face.png", 50, 220),
    # Tweezers: anchored near their lower left, their tip reaches the plucking spot 90 right, 180 up.
    *img("spa_eyebrow_remover.png", 200, 70),
    *img("spa_eyebrow_remover_1.png", 110, 200),
    *img("spa_eyebrow_remover_2.png", 110, 200),
    # The steamer is carried by its base; its steam comes out 246 above the finger.
    *img("spa_steamerpanel.png", 150, 220),
    *img("spa_steamerpanelshadow.png", 170, 40, "circle"),
    *img("spa_nose_mask1_panelitem.png", 140, 70),
    *img("spa_nose_mask1_panel.png", 140, 70),
    *img("spa_nose_mask_on_face.png", 110, 50),

    # Make-up level. Face parts: every variant of a part shares its part's frame.
    *backdrop("Phs4_Ipad_BG.png"),
    *img("Phs4_Character.png", 560, 768, holes=[(193, 360, 40, 34), (373, 360, 40, 34)]),
    *img("Phs4_Eye_Back.png", 300, 90, "pair"),
    *series("Phs4_Char_Hair%d.png", range(1, 12), 560, 700, "frame", thickness=90, open_bottom=True),
    *series("Phs4_Char_EyeColor%d.png", range(1, 11), 300, 60, "pair"),
    *series("Phs4_Char_Blush%d.png", range(1, 9), 320, 70, "pair"),
    *series("Phs4_Char_EyeLash%d.png", range(1, 9), 300, 80, "pair", content=(0, 0, 300, 18)),
    *series("Phs4_Char_EyeShadow%d.png", range(1, 9), 300, 70, "pair", content=(0, 0, 300, 20)),
    *series("Phs4_Char_Lips%d.png", range(1, 10), 110, 50, "circle"),
    *series("Phs4_Char_EarBrow%d.png", range(1, 10), 300, 30, "pair"),
    # Earrings hang at the two sides of the face, where their bursts are shown (373 and 654).
    *series("Phs4_Char_EarRing%d.png", range(1, 11), 380, 110, "pair", spread=0.37, blob=0.05),
    # Tool strip: the two tools of a page stand about 300 apart; arrows at its ends.
    *img("Phs4_Main_Tool_Panel.png", 1024, 140),
    *img("Phs4_Main_Tool_Prev.png", 64, 84, "circle"),
    *img("Phs4_Main_Tool_Next.png", 64, 84, "circle"),
    *series("Phs4_Main_Tool%d.png", range(1, 9), 220, 120),
    # Item panel. The arrows, drawn rotated, span y 641..705 and 133..197; each thumbnail fits between its
    # neighbours (hair and earrings 145 apart, eye colours 80, the others 105 to 110) and the arrows.
    *img("Phs4_SubPanel.png", 180, 640),
    *series("Phs4_Thumb_Hair%d.png", range(1, 11), 116, 116),
    *series("Phs4_Thumb_EyeColor%d.png", range(1, 10), 110, 74),
    *series("Phs4_Thumb_Blush%d.png", range(1, 9), 110, 96),
    *series("Phs4_Thumb_EyeLash%d.png", range(1, 8), 110, 100),
    *series("Phs4_Thumb_Eyeshadow%d.png", range(1, 9), 110, 96),
    *series("Phs4_Thumb_Lips%d.png", range(1, 9), 110, 96),
    *series("Phs4_Thumb_EyeBrow%d.png", range(1, 9), 110, 96),
    *series("Phs4_Thumb_EarRing%d.png", range(1, 11), 116, 116),

    # Dress-up level.
    *backdrop("dressup_background.png"),
    # Done (drawn at 1.1) rests at x 824, the panel's Next at 920: 44 + 46.2 < 96.
    *img("done.png", 80, 80, "circle"),
    *img("dressup_leftPanel.png", 210, 740),
    *img("dressup_shelf.png", 180, 36),
    # Category icons stand at least 121 apart.
    *series("dressup_panelitem%d.png", range(1, 6), 120, 104),
    *img("dressup_rightPanel.png", 190, 720),
    # Thumbnails fit between their slots and the rotated arrows (y 660..750 and 53..143): caps 97 apart,
    # glasses and shoes 87, dresses 170, hand objects 200.
    *series("dressupCap_thumb_0%d.png", range(1, 11), 110, 84),
    *series("dressupglaathumb_%d.png", range(1, 10), 110, 80),
    *series("dressup_dressthumb_%d.png", range(1, 8), 120, 136),
    *series("dressup_shoesthumb_%d.png", range(1, 10), 110, 80),
    *series("dressup_handthumbj%d.png", range(1, 4), 120, 150),
    # The character, face centred at (560, 629). Face parts are frames the width of the face with the part
    # drawn where it belongs (brows and lashes above the eyes); every number of a part shares its frame and
    # runs over every value the globals can hold, 0 included where the part is built (hidden) with it.
    *img("dressup_sedow.png", 260, 50, "circle"),
    *img("dressup_charbody.png", 240, 440),
    *img("dressup_charface_back.png", 210, 240, "circle"),
    *img("dressup_charFace.png", 200, 230, "circle", holes=[(39, 122, 26, 20), (159, 122, 26, 20)]),
    *series("dressup_chareyeball_%d.png", range(1, 11), 200, 50, "pair"),
    *series("dressup_chareyebrow_%d.png", range(1, 10), 200, 80, "pair", content=(0, 0, 200, 16)),
    *series("dressup_chareyelash_%d.png", range(1, 9), 200, 60, "pair", content=(0, 0, 200, 14)),
    *series("dressup_charlips_%d.png", range(1, 10), 70, 30, "circle"),
    *series("dressup_charhair_%d.png", range(1, 12), 260, 300, "frame", thickness=34, open_bottom=True),
    *series("dressup_charearing_%d.png", range(0, 11), 260, 40, "pair", spread=0.4, blob=0.05),
    *series("dressup_charblush_%d.png", range(0, 9), 200, 30, "pair"),
    *series("dressup_chareyeshadow_%d.png", range(0, 9), 200, 60, "pair", content=(0, 0, 200, 20)),
    *img("dressup_Fingar.png", 50, 60, "circle"),
    *series("dressup_handobj%d.png", range(1, 4), 100, 120),
    # Worn items: each kind shares one frame, defaults included. The dress reaches up to the chin; a cap
    # sits on the top of the head, the rest of its frame clear.
    *img("dressup_chardress_df.png", 280, 330),
    *series("dressup_dressuse_%d.png", range(1, 8), 280, 330),
    *img("dressup_charshoes_df.png", 220, 70, "pair"),
    *series("dressup_shoesuse_%d.png", range(1, 10), 220, 70, "pair"),
    *img("dressup_charcap_df.png", 200, 160, content=(10, 0, 190, 60)),
    *series("dressupCap_use_0%d.png", range(1, 11), 200, 160, content=(10, 0, 190, 60)),
    *series("dressupglaause_%d.png", range(0, 10), 200, 50, "pair"),
    *series("pinchPointer0%d.png", range(1, 3), 90, 90, "circle"),

    # Hidden objects level. Bubbles are 100x100: each holds its picture at (50, 50), its centre.
    *backdrop("lavel_01_BG.png"),
    *img("p1_window.png", *FULL, shape="frame", thickness=40),
    *img("p1_chair.png", 180, 260),
    *img("p1_stool.png", 150, 120),
    *img("p1_table_.png", 260, 180),
    *img("level_01_panel.png", 1024, 130),
    *img("level_01_Bubuls.png", 100, 100, "circle"),
    *series("lavel_01_boject_panel_main_%d.png", range(1, 39), 70, 70, "circle"),
    # The hint button holds its countdown at (55, 60), its middle.
    *img("Level_1_Hit_Button.png", 110, 120, "circle"),
    # The "Great Job" text is placed at (150, 110), the middle of the sprite.
    *img("Level_1_Good-jaob.png", 300, 220),
]

# Room objects, each a square no wider than the distance to its nearest neighbour (so no two overlap);
# objects 15 and 33 lie 24 apart in x and 29 in y, so they are wide and flat.
HIDDEN_OBJECT_SIZES = {
    1: 56, 2: 58, 3: 80, 4: 52, 5: 60, 6: 72, 7: 66, 8: 40, 9: 64, 10: 80, 11: 62, 12: 66, 13: 54, 14: 54,
    16: 50, 17: 40, 18: 68, 19: 50, 20: 58, 21: 62, 22: 52, 23: 64, 24: 80, 25: 52, 26: 80, 27: 52, 28: 80,
    29: 56, 30: 62, 31: 80, 32: 48, 34: 80, 35: 80, 36: 68, 37: 62, 38: 48,
}
HIDDEN_OBJECT_FLAT = {15: (64, 26), 33: (64, 26)}
for n in range(1, 39):
    w, h = HIDDEN_OBJECT_FLAT.get(n, (HIDDEN_OBJECT_SIZES.get(n), HIDDEN_OBJECT_SIZES.get(n)))
    IMAGES += img("lavel_01_boject_main_%d.png" % n, w, h)

# Our own textures of the particle definitions: white, tinted by the emitters' colours.
PARTICLE_TEXTURES = [
    *img("particle_spark.png", 32, 32, "glow", power=2.0),
    *img("particle_puff.png", 64, 64, "glow", power=1.2),
    *img("particle_drop.png", 16, 16, "glow", power=0.8),
]
IMAGES += PARTICLE_TEXTURES

# Sounds. Voice lines are spoken (the text is the line, or the override); the others are synthesised by
# kind. Lengths are what the generated files last; where the game times a line with a sound action of
# its own, the line lasts exactly that long.
VOICE = "voice"
VOICE_LINES = {
    "SHE NEEDS A SPA TREATMENT LET'S HELP HER.mp3": 4.0,
    "SHE WANTS TO LOOK BEAUTIFUL CAN YOU HELP HER FOR MAKDE UP.mp3": 3.99,
    "SHE IS A COP LET'S HELP HER TO DRESS UP.mp3": 3.1,
    "SHE HAS LOST SOME OBJECTS CAN YOU HELP HER TO FIND.mp3": 4.0,
    "APPLY THE MASK .mp3": 1.41,
    "APPLY ANOTHER MASK .mp3": 1.5,
    "RINSE IT .mp3": 1.0,
    "WIPE THE FACE .mp3": 1.3,
    "LOOKS BETTER .mp3": 1.1,
    "SOAP IS VERY NICE .mp3": 1.6,
    "FEELING FRESH.mp3": 1.2,
    "FEELING REFRESHED .mp3": 1.3,
    "HMM FEELING GOOD .mp3": 1.7,
    "WOW REFRESHING .mp3": 1.3,
    "NO MORE PIMPLES.mp3": 1.3,
    "NO MORE DARK CIRCLES .mp3": 1.7,
    "LOVE THE STEAM .mp3": 1.2,
    "IT'S TIME FOR STEAM .mp3": 1.7,
    "REMOVE THE PIMPLES .mp3": 1.5,
    "REMOVE THE MARKS .mp3": 1.4,
    "SHAPE UP THE EYE BROWS .mp3": 1.7,
    "FACE LOOKS SO SPOT LESS.mp3": 1.9,
    "WOW THE FACE IS GLOWING THANK YOU SO MUCH .mp3": 2.7,
    "WOW I LOOK SO PERFECT THANK YOU SO MUCH .mp3": 3.0,
    "CHOOSE THE CAP .mp3": 1.3,
    "CHOOSE THE GLASSES .mp3": 1.5,
    "SELECT THE DRESS.mp3": 1.4,
    "PICK THE FOOT WEAR .mp3": 1.4,
    "CHOOSE WHAT YOU LIKE .mp3": 1.5,
    "THANKS FOR YOUR HELP .mp3": 1.7,
    "endvocal.mp3": 3.0,
    "QUAVELLE.mp3": 1.1,
    "AMAZING .mp3": 1.0,
    "BRAVO .mp3": 0.9,
    "COOL .mp3": 0.8,
    "EXCELLENT .mp3": 1.0,
    "GENIUS .mp3": 0.9,
    "GOOD JOB.mp3": 1.0,
    "IMPRESSIVE .mp3": 1.1,
    "LOOKING GOOD .mp3": 1.2,
    "MARVELOUS .mp3": 1.1,
    "NICE CHOICE .mp3": 1.1,
    "SO CLEVER .mp3": 1.1,
    "SUITABLE .mp3": 1.1,
    "SUPERB .mp3": 1.0,
    "SUPERB.mp3": 1.0,
    "THAT'S GREAT .mp3": 1.1,
    "WONDERFUL .mp3": 1.0,
    "YOU FOUND IT .mp3": 1.2,
}
# What a line says where its file name does not say it well.
SPOKEN_TEXT = {
    "SHE WANTS TO LOOK BEAUTIFUL CAN YOU HELP HER FOR MAKDE UP.mp3":
        "She wants to look beautiful. Can you help her with her make up?",
    "SHE NEEDS A SPA TREATMENT LET'S HELP HER.mp3": "She needs a spa treatment. Let's help her!",
    "SHE IS A COP LET'S HELP HER TO DRESS UP.mp3": "She is a cop. Let's help her to dress up!",
    "SHE HAS LOST SOME OBJECTS CAN YOU HELP HER TO FIND.mp3":
        "She has lost some objects. Can you help her to find them?",
    "FACE LOOKS SO SPOT LESS.mp3": "Face looks so spotless!",
    "PICK THE FOOT WEAR .mp3": "Pick the footwear.",
    "SHAPE UP THE EYE BROWS .mp3": "Shape up the eyebrows.",
    "endvocal.mp3": "You look wonderful! Thank you for playing.",
    "QUAVELLE.mp3": "Quavelle!",
    "HMM FEELING GOOD .mp3": "Hmm, feeling good!",
}

# Effects and music: name -> (seconds, kind, pitch in Hz).
EFFECTS = {
    "Other button.mp3": (0.15, "click", 880),
    "tap button.mp3": (0.12, "click", 660),
    "window pop up open.mp3": (0.35, "sweep_up", 400),
    "window pop up close.mp3": (0.35, "sweep_down", 800),
    "put sound.mp3": (0.2, "thud", 180),
    "tool entry.mp3": (0.4, "sweep_up", 300),
    "Sparkle 1.mp3": (0.6, "sparkle", 1320),
    "Sparkle 2.mp3": (0.6, "sparkle", 1480),
    "Sparkle 3.mp3": (0.6, "sparkle", 1568),
    "Sparkle 4.mp3": (0.6, "sparkle", 1760),
    "Sparkle 5.mp3": (0.6, "sparkle", 1976),
    "particle 1.mp3": (0.8, "sparkle", 1175),
    "SFX_fullScreen_Sparcle.mp3": (1.6, "sparkle", 1047),
    "object tap sparkle.mp3": (0.6, "sparkle", 1397),
    "Shower.mp3": (2.0, "noise", 0),
    "steam machine.mp3": (2.0, "hum", 110),
    "dirty mask.mp3": (0.5, "squelch", 220),
    "towel RUB.mp3": (0.5, "noise", 0),
    "Cucumber pick out.mp3": (0.25, "pop", 520),
    "Cucumber put.mp3": (0.25, "thud", 240),
    "pimple remove.mp3": (0.2, "pop", 700),
    "Cotton Swab.mp3": (0.3, "noise", 0),
    "tweezer.mp3": (0.15, "click", 1500),
    "Nase Tape.mp3": (0.4, "rip", 0),
    "main screen.mp3": (8.0, "music", 262),
    "level screen.mp3": (8.0, "music", 294),
}

PARTICLE_FILES = ["toolComplete.plist", "PhaseCompleteParticle.plist", "SkyParticle.plist",
                  "shower_view1_particle.plist", "steamParticle.plist", "EatingView_OrangeFruit.plist",
                  "RoundParticleWhenPowerApply.plist"]

SKELETON = {"json": "Police_Girl.json", "atlas": "Police_Girl.atlas", "page": "Police_Girl.png"}

STRING_TABLE = "MultiLanguage.plist"

# Fonts the game names. The popup's font is bundled as a stand-in cut from a free face (qvpack/fonts.py);
# the hint label's is not, and its absence is what makes that label fall back to DejaVu Sans.
FALLBACK_FONT = "DejaVuSans.ttf"
FALLBACK_FONT_SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONTS = {
    "BD Cartoon Shout": {"bundled": True, "file": "BD Cartoon Shout.ttf"},
    "Arial Rounded Mt Bold": {"bundled": False},
    FALLBACK_FONT: {"bundled": True, "fallback": True},
}

# Files the game writes rather than reads.
WRITTEN = ["Image_Save.png"]


def sounds():
    """Every sound the game names -> seconds."""
    table = dict(VOICE_LINES)
    table.update({name: entry[0] for name, entry in EFFECTS.items()})
    return table


def check():
    """Refuses duplicates and sizes that cannot be drawn."""
    seen = set()
    for entry in IMAGES:
        assert entry["name"] not in seen, "duplicate image " + entry["name"]
        assert entry["w"] > 0 and entry["h"] > 0, entry["name"]
        seen.add(entry["name"])
    assert not set(VOICE_LINES) & set(EFFECTS)
