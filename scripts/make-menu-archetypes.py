#!/usr/bin/env python3
"""Writes the archetypes of the menu pages into assets/Archetype, in the engine's archetype file
format: the pause menu, the settings page, the controls page, the two exit questions, their
buttons, labels, key caps and backdrop, and the eleven credit cards. The pages are spawned by these
names and torn down by them. make-worlds.py uses the same builders to place the buttons of the main
menu, game-over and win worlds.

Interface units: the interface view is 10 units high and centred on (0, 0). Render orders: the
buttons of the main menu, game-over and win worlds 0.5 (under every page), the backdrop 1, page
plates 2, page elements 3, the credits' cover 3.5, the exit question and the credits 4 and 5 (the
fades of world changes draw at 5 and 10)."""

import os

from archetype_values import ARCHETYPES, f, material, meshes, props, texture, vec2, write

FACES = 'assets/Art/UI/Pause_Menu/QSLB_Wyrmgates_UI_Button'
PAGES = 'assets/Art/UI/Menus/'
TRANSPARENT = 1
BUTTON_SIZE = (3.4, 1.0)
SMALL_BUTTON_SIZE = (2.4, 0.7)
VOLUME_BUTTON_SIZE = (2.2, 0.64)


def ui_transform(x, y, width, height, order):
    return props('UITransform', [('Position', vec2(x, y)), ('Rotation', f(0)),
                                 ('Scale', vec2(width, height)), ('Render Order', f(order))])


def renderer(image, tint=(1.0, 1.0, 1.0, 1.0)):
    return {'type': 'Renderer', 'Mesh': meshes('unit_square'),
            'Material': material('unlit', TRANSPARENT, tint, image)}


def face_image(face, state):
    return '%s%s_%s.png' % (FACES, face, state)


def button(kind, face, x, y, size=BUTTON_SIZE, order=3):
    """A button of the kind showing the face: the kinds with a face of their own reload it on
    Init, the others show the stored one."""
    width, height = size
    return [ui_transform(x, y, width, height, order),
            renderer(face_image(face, 'Static')),
            props('Buttons::' + kind, [('static', texture(face_image(face, 'Static'))),
                                       ('pressed', texture(face_image(face, 'Pressed'))),
                                       ('active', texture(face_image(face, 'Active'))),
                                       ('bounds', vec2(width, height))])]


def picture(image, x, y, width, height, order=3, tint=(1.0, 1.0, 1.0, 1.0)):
    return [ui_transform(x, y, width, height, order), renderer(image, tint)]


def page_image(name):
    return PAGES + name + '.png'


LABEL = (2.6, 0.49)
KEY = (1.05, 0.7)

ARCHETYPE_LIST = {
    # The dimmed screen under every page.
    'Backdrop': picture('WhiteTexture', 0, 0, 18.0, 10.2, order=1, tint=(0.0, 0.0, 0.0, 0.65)),
    # Pause menu.
    'PauseMenu': picture(page_image('PauseMenu'), 0, 0.2, 4.8, 6.0, order=2),
    'ResumeButton': button('Resume', 'ResumeGame', 0, 1.0),
    'SettingsButton': button('Settings', 'Options', 0, -0.3),
    'ExitButtonPauseMenu': button('BackToMainMenu', 'Menu', 0, -1.6),
    # Settings page.
    'SettingsMenu': picture(page_image('SettingsMenu'), 0, 0, 8.0, 7.5, order=2),
    'VolumeTex': picture(page_image('Volume'), -2.3, 1.8, *LABEL),
    # The volume row keeps the label's margin from the page's right edge.
    'VolumeMinus': button('VolumeMinus', 'VolumeDown', 0.2, 1.8, VOLUME_BUTTON_SIZE),
    'VolumePlus': button('VolumePlus', 'VolumeUp', 2.5, 1.8, VOLUME_BUTTON_SIZE),
    'FullscreenTex': picture(page_image('Fullscreen'), -2.3, 0.8, *LABEL),
    'FullscreenButton': button('Fullscreen', 'No', 1.55, 0.8, SMALL_BUTTON_SIZE),
    'MuteButton': button('MuteSounds', 'Mute', 0, -0.3, SMALL_BUTTON_SIZE),
    'ControlsButton': button('Controls', 'Controls', -1.6, -1.4, (2.8, 0.82)),
    'CreditsButton': button('Credits', 'Credits', 1.6, -1.4, (2.8, 0.82)),
    'ExitOutOfSettings': button('OutOfSettings', 'Back', 0, -2.6, (2.8, 0.82)),
    # Controls page: the key caps show the shipped key layout (make-menu-art.sh).
    'ControlsMenu': picture(page_image('ControlsMenu'), 0, 0, 10.6, 7.5, order=2),
    'MovementTex': picture(page_image('Movement'), -2.6, 2.0, *LABEL),
    'KeyW': picture(page_image('KeyW'), -2.6, 1.1, *KEY),
    'KeyA': picture(page_image('KeyA'), -3.8, 0.25, *KEY),
    'KeyS': picture(page_image('KeyS'), -2.6, 0.25, *KEY),
    'KeyD': picture(page_image('KeyD'), -1.4, 0.25, *KEY),
    'DashTex': picture(page_image('Dash'), -2.6, -0.8, *LABEL),
    'KeyShift': picture(page_image('KeyShift'), -2.6, -1.6, *KEY),
    'AttackTex': picture(page_image('Attacks'), 2.6, 2.0, *LABEL),
    'LightTex': picture(page_image('Light'), 1.9, 1.1, *LABEL),
    'KeyO': picture(page_image('KeyO'), 3.9, 1.1, *KEY),
    'HeavyTex': picture(page_image('Heavy'), 1.9, 0.25, *LABEL),
    'KeyI': picture(page_image('KeyI'), 3.9, 0.25, *KEY),
    'QuickTex': picture(page_image('Quick'), 1.9, -0.6, *LABEL),
    'KeyP': picture(page_image('KeyP'), 3.9, -0.6, *KEY),
    'BackToSettingsButton': button('BackToSettings', 'Back', 0, -2.7, (2.8, 0.82)),
    # The exit questions of the main menu and of the pause menu.
    'TextBox (Main Menu Exit)': picture(page_image('ExitTextBox'), 0, 0, 6.0, 3.0, order=4),
    'Text (Are You Sure Main Menu)': picture(page_image('AreYouSure'), 0, 0.6, 4.5, 0.84,
                                             order=5),
    'Yes (AYS Main Menu)': button('ConfirmExitYes', 'Yes', -1.4, -0.6, SMALL_BUTTON_SIZE, 5),
    'No (AYS Main Menu)': button('ConfirmExitNo', 'No', 1.4, -0.6, SMALL_BUTTON_SIZE, 5),
    'Yes_Pause': button('ConfirmExitYesPause', 'Yes', -1.4, -0.6, SMALL_BUTTON_SIZE, 5),
    'No_Pause': button('ConfirmExitNoPause', 'No', 1.4, -0.6, SMALL_BUTTON_SIZE, 5),
}

# The credit cards; the credits place them 11.5 units apart as they start. Their text is drawn on
# clear ground, so the cover under them hides the page they were opened from.
ARCHETYPE_LIST['CreditsCover'] = picture('WhiteTexture', 0, 0, 18.0, 10.2, order=3.5,
                                         tint=(0.0, 0.0, 0.0, 1.0))
CREDIT_NAMES = ['Credits1', 'Credits2', 'Credits3', 'Credits4', 'Credits5', 'Credits6',
                'Credits7', 'Credits8', 'Credits09', 'Credits10', 'Credits11']
for credit in CREDIT_NAMES:
    ARCHETYPE_LIST[credit] = picture('assets/Art/UI/Credits/%s.png' % credit, 0, 0, 12.0, 6.75,
                                     order=4)


def main():
    os.makedirs(ARCHETYPES, exist_ok=True)
    for name, components in ARCHETYPE_LIST.items():
        write(name, components)


if __name__ == '__main__':
    main()
