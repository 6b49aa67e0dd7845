"""Plays the built program until it has shown each state worth a picture, and photographs it:
the table before the deal, after a deal with a combination held, after a winning draw, the
hint (after a deal where it holds other cards than the game did), the table under Jacks or
Better 9/6, the trainer's warning, the statistics after 200 hands, the analysis of a deal, and
the about box. Run by
scripts/screenshots.sh inside its Wine and Xvfb set-up."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "game"))
from game_window import INFO_BUTTON, PLAY_BUTTON, RED, SILVER, GameWindow, xdotool  # noqa: E402

HINT_KEY = "c"


def shoot(game, path):
    time.sleep(0.3)
    game.save_window(path)
    print("wrote", os.path.relpath(path))


def dealt(game, image):
    return all(isinstance(card, int) for card in game.cards(image)) and SILVER not in game.hold_colours(image)


def drawn(game, image):
    return all(isinstance(card, int) for card in game.cards(image)) and game.hold_colours(image) == [SILVER] * 5


def shoot_window(title, path):
    window = GameWindow.wait_for_window(title)
    time.sleep(0.5)
    xdotool("mousemove", "0", "0")
    subprocess.run(["import", "-window", window, path], check=True)
    print("wrote", os.path.relpath(path))


def warned(game, image):
    return game.message_ink(image) > 20 and SILVER not in game.hold_colours(image)


def draw_with_trainer(game):
    """Enter for the draw, and once more when the trainer warns; returns whether it warned."""
    xdotool("key", "Return")
    image = game.wait_for(lambda image: drawn(game, image) or warned(game, image))
    if drawn(game, image):
        return False
    xdotool("key", "Return")
    game.wait_for(lambda image: drawn(game, image))
    return True


def train(game, docs):
    """The trainer on: its warning on the first deal whose own holds are not the best, then 200
    hands by keys and the statistics window, then the analysis of a deal."""
    xdotool("key", "alt+g", "a")
    for _ in range(60):
        xdotool("key", "Return")
        game.wait_for(lambda image: dealt(game, image))
        xdotool("key", "Return")
        image = game.wait_for(lambda image: drawn(game, image) or warned(game, image))
        if warned(game, image):
            shoot(game, os.path.join(docs, "table-trainer-warning.png"))
            xdotool("key", "Return")
            game.wait_for(lambda image: drawn(game, image))
            break
    for _ in range(200):
        xdotool("key", "Return")
        game.wait_for(lambda image: dealt(game, image))
        draw_with_trainer(game)
    xdotool("key", "s")
    shoot_window("^Statistiche$", os.path.join(docs, "statistics.png"))
    xdotool("key", "Escape")
    GameWindow.wait_for_no_window("^Statistiche$")
    xdotool("key", "Return")
    game.wait_for(lambda image: dealt(game, image))
    xdotool("key", "a")
    shoot_window("^Analisi della mano$", os.path.join(docs, "analysis.png"))
    xdotool("key", "Escape")
    GameWindow.wait_for_no_window("^Analisi della mano$")
    draw_with_trainer(game)


def main(exe, docs):
    game = GameWindow(exe)
    try:
        game.wait_for(lambda image: game.cards(image) == ["back"] * 5)
        shoot(game, os.path.join(docs, "table-before-deal.png"))
        have_holds = have_win = False
        for _ in range(60):
            game.click(*PLAY_BUTTON)
            image = game.wait_for(lambda image: dealt(game, image))
            if not have_holds and RED in game.hold_colours(image):
                shoot(game, os.path.join(docs, "table-after-deal.png"))
                have_holds = True
            game.click(*PLAY_BUTTON)
            image = game.wait_for(lambda image: drawn(game, image))
            if not have_win and game.marked(image):
                shoot(game, os.path.join(docs, "table-after-win.png"))
                have_win = True
            if have_holds and have_win:
                break
        # The hint, from its key, on a deal where it changes the holds the game made.
        for _ in range(60):
            xdotool("key", "Return")
            image = game.wait_for(lambda image: dealt(game, image))
            automatic = game.hold_colours(image)
            xdotool("key", HINT_KEY)
            image = game.wait_for(lambda image: game.message_ink(image) > 20)
            if game.hold_colours(image) != automatic and RED in game.hold_colours(image):
                shoot(game, os.path.join(docs, "table-hint.png"))
                break
            xdotool("key", "Return")
            game.wait_for(lambda image: drawn(game, image))
        xdotool("key", "Return")
        game.wait_for(lambda image: drawn(game, image))
        # Jacks or Better 9/6 from the keyboard: Alt+G opens "Gioco", T its tables, the second
        # one is chosen; the message says the table's return.
        pay_table_box = (345, 10, 631, 86)
        designed = game.screen().crop(pay_table_box).tobytes()
        xdotool("key", "alt+g", "t", "Down", "Return")
        game.wait_for(lambda image: image.crop(pay_table_box).tobytes() != designed)
        shoot(game, os.path.join(docs, "table-jacks-or-better.png"))
        train(game, docs)
        game.click(*INFO_BUTTON)
        shoot_window("^Info\\.\\.\\.$", os.path.join(docs, "about-box.png"))
    finally:
        game.process.kill()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
