"""The built program seen from outside: started under Wine on Xvfb and played through one hand
with real mouse clicks, checking the screen at each step against the card sheet and the
table's colours, then closed with the exit question answered Yes (exit code 0)."""

import sys
import time

from game_window import (CARD_LEFTS, CLOSE_BUTTON, HOLD_TOP, INFO_BUTTON, PLAY_BUTTON, RED, SILVER, YELLOW,
                         GameWindow, xdotool)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main(exe):
    game = GameWindow(exe)
    try:
        before = game.wait_for(lambda image: game.cards(image) == ["back"] * 5)
        check(game.hold_colours(before) == [SILVER] * 5, f"hold cells before the deal: {game.hold_colours(before)}")
        # The bet's yellow ground, between the bet label and the slider, painted with the table.
        check(before.getpixel((20, 337)) == YELLOW, f"the bet's ground: {before.getpixel((20, 337))}")

        game.click(*PLAY_BUTTON)
        dealt = game.wait_for(lambda image: all(isinstance(card, int) for card in game.cards(image)))
        cards = game.cards(dealt)
        check(len(set(cards)) == 5, f"five different cards: {cards}")
        holds = game.hold_colours(dealt)
        check(all(colour in (YELLOW, RED) for colour in holds), f"offered hold cells: {holds}")

        # Toggle the first card's hold and see the cell change colour.
        toggled = RED if holds[0] == YELLOW else YELLOW
        game.click(CARD_LEFTS[0] + 45, HOLD_TOP + 15)
        game.wait_for(lambda image: game.hold_colours(image)[0] == toggled)
        held = [k for k, colour in enumerate(game.hold_colours(game.screen())) if colour == RED]

        game.click(*PLAY_BUTTON)
        final = game.wait_for(lambda image: game.hold_colours(image) == [SILVER] * 5
                              and all(isinstance(card, int) for card in game.cards(image)))
        drawn = game.cards(final)
        check(all(drawn[k] == cards[k] for k in held), f"held cards stay: {cards} -> {drawn}")
        check(len(set(drawn)) == 5, f"five different cards after the draw: {drawn}")
        check(game.message_ink(final) > 20, "the result message is shown")

        # The about box opens over the disabled table and closes with Escape.
        game.click(*INFO_BUTTON)
        game.wait_for_window("^Info\\.\\.\\.$")
        time.sleep(0.3)
        game.click(*PLAY_BUTTON)  # the table takes no clicks meanwhile
        xdotool("key", "Escape")
        time.sleep(1.5)
        check(game.cards(game.screen()) == drawn, "no hand was started behind the about box")

        game.click(*CLOSE_BUTTON)
        game.answer_exit_question("Return")
        code = game.stop()
        check(code == 0, f"exit code {code}")
    finally:
        if game.process.poll() is None:
            game.process.kill()
    print("black-box hand played: dealt", cards, "held", held, "drawn", drawn)


if __name__ == "__main__":
    main(sys.argv[1])
