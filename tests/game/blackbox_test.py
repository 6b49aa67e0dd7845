"""The built program seen from outside: started under Wine on Xvfb and played through one hand
with real mouse clicks, checking the screen at each step against the card sheet and the
table's colours, then closed with the exit question answered Yes (exit code 0)."""

import sys

from game_window import (CARD_LEFTS, CLOSE_BUTTON, HOLD_TOP, INFO_BUTTON, PLAY_BUTTON, RED, SILVER, YELLOW,
                         GameWindow, xdotool)

# Inside the play button's edge: red while it is enabled, the system's grey while it is not.
PLAY_GROUND = (PLAY_BUTTON[0] - 47, PLAY_BUTTON[1] - 17)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main(exe):
    game = GameWindow(exe)
    try:
        # Backs, silver hold cells and the bet's yellow ground (between the bet label and the
        # slider), once the first paint has reached them all.
        try:
            game.wait_for(lambda image: game.cards(image) == ["back"] * 5 and game.hold_colours(image) == [SILVER] * 5
                          and image.getpixel((20, 337)) == YELLOW)
        except TimeoutError:
            before = game.screen()
            raise AssertionError(f"the table before the deal: cards {game.cards(before)}, hold cells "
                                 f"{game.hold_colours(before)}, the bet's ground {before.getpixel((20, 337))}")

        game.click(*PLAY_BUTTON)
        # The game paints its cells one by one: the deal is whole once the last hold is offered.
        try:
            dealt = game.wait_for(lambda image: all(isinstance(card, int) for card in game.cards(image)) and
                                  all(colour in (YELLOW, RED) for colour in game.hold_colours(image)))
        except TimeoutError:
            after = game.screen()
            raise AssertionError(f"the deal: cards {game.cards(after)}, hold cells {game.hold_colours(after)}")
        cards = game.cards(dealt)
        check(len(set(cards)) == 5, f"five different cards: {cards}")
        holds = game.hold_colours(dealt)

        # Toggle the first card's hold and see the cell change colour.
        toggled = RED if holds[0] == YELLOW else YELLOW
        game.click(CARD_LEFTS[0] + 45, HOLD_TOP + 15)
        game.wait_for(lambda image: game.hold_colours(image)[0] == toggled)

        # Quick runs of clicks on a released cell (yellow) where there is one, 100 ms apart:
        # every press toggles, so an even run leaves the cell as it was. A click on the first
        # cell after each run shows, once its colour changes, that the run has been taken too.
        quick = next((k for k in range(1, 5) if holds[k] == YELLOW), 4)
        first, before_run = toggled, holds[quick]
        for run in (2, 4):
            xdotool("mousemove", str(game.client_left + CARD_LEFTS[quick] + 45),
                    str(game.client_top + HOLD_TOP + 15), "click", "--repeat", str(run), "--delay", "100", "1")
            first = RED if first == YELLOW else YELLOW
            game.click(CARD_LEFTS[0] + 45, HOLD_TOP + 15)
            # The first cell is painted before the others: the run's cell is read until it too
            # shows the end of the run.
            try:
                game.wait_for(lambda image: game.hold_colours(image)[0] == first and
                              game.hold_colours(image)[quick] == before_run)
            except TimeoutError:
                raise AssertionError(f"{run} quick clicks on cell {quick} changed its hold: "
                                     f"{game.hold_colours(game.screen())}")
        held = [k for k, colour in enumerate(game.hold_colours(game.screen())) if colour == RED]

        game.click(*PLAY_BUTTON)
        # Whole once the result's message is painted too (every draw has one).
        try:
            final = game.wait_for(lambda image: game.hold_colours(image) == [SILVER] * 5
                                  and all(isinstance(card, int) for card in game.cards(image))
                                  and game.message_ink(image) > 20)
        except TimeoutError:
            after = game.screen()
            raise AssertionError(f"the draw: cards {game.cards(after)}, hold cells {game.hold_colours(after)}, "
                                 f"message ink {game.message_ink(after)}")
        drawn = game.cards(final)
        check(all(drawn[k] == cards[k] for k in held), f"held cards stay: {cards} -> {drawn}")
        check(len(set(drawn)) == 5, f"five different cards after the draw: {drawn}")

        # The about box opens over the disabled table and closes with Escape.
        game.click(*INFO_BUTTON)
        game.wait_for_window("^Info\\.\\.\\.$")
        game.wait_for_active("Info...")
        game.click(*PLAY_BUTTON)  # the table takes no clicks meanwhile
        xdotool("key", "Escape")
        game.wait_for_no_window("^Info\\.\\.\\.$")
        # A play click that got through would have greyed the play button at once, and the
        # deal would have replaced the cards: the table must come back as it was.
        try:
            game.wait_for(lambda image: image.getpixel(PLAY_GROUND) == RED and game.cards(image) == drawn)
        except TimeoutError:
            raise AssertionError("a hand was started behind the about box")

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
