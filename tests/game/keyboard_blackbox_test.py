"""The built program played from the keyboard alone, as a player would: started under Wine on
Xvfb, keys pressed with xdotool, the screen read back at each step. Hand after hand with the
bet changed between them by Tab and the arrow keys; Enter deals and draws, 1 to 5 (top row and
keypad) toggle the holds, C gives the hint; the keys also work when a mouse click has left no
window with the focus, and do nothing while the about box or the exit question is up. Then
Jacks or Better 9/6 is chosen from the menu by keys and hands are played until a pair below
jacks has been dealt and drawn: neither is held nor marked. Last, the trainer: a wrong hold
warns at the first Enter and draws at the second; S and A open the statistics and the
analysis of the hand.

    keyboard_blackbox_test.py EXE PROBE_EXE
"""

import subprocess
import sys
import time

from game_window import CLOSE_BUTTON, INFO_BUTTON, PLAY_BUTTON, RED, SILVER, YELLOW, GameWindow, wine64, xdotool


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def key(*names):
    xdotool("key", *names)


def flipped(colour):
    return RED if colour == YELLOW else YELLOW


def all_up(game, image):
    return all(isinstance(card, int) for card in game.cards(image))


def deal(game, start):
    """Starts a hand with start() and waits for the five dealt cards and all five holds: the
    game paints its cells one by one, so a screen can show the first holds of the deal while the
    last still show the hand before."""
    start()
    dealt = game.wait_for(lambda image: all_up(game, image) and
                          all(colour in (YELLOW, RED) for colour in game.hold_colours(image)))
    return game.cards(dealt), game.hold_colours(dealt)


def toggle(game, holds, key_name, position):
    """Presses a key and waits for that hold alone to change colour; returns the new holds."""
    key(key_name)
    expected = list(holds)
    expected[position] = flipped(holds[position])
    try:
        game.wait_for(lambda image: game.hold_colours(image) == expected)
    except TimeoutError:
        raise AssertionError(f"key {key_name}: the holds read {game.hold_colours(game.screen())}, not {expected}")
    return expected


def draw(game, cards, holds, start):
    """Draws with start() and waits for the whole result: new cards, holds released, the
    result's message (every draw has one, "Hai perso!" too)."""
    start()
    final = game.wait_for(lambda image: game.hold_colours(image) == [SILVER] * 5 and all_up(game, image) and
                          game.message_ink(image) > 20)
    drawn = game.cards(final)
    held = [k for k, colour in enumerate(holds) if colour == RED]
    check(all(drawn[k] == cards[k] for k in held), f"held cards stay: {cards} -> {drawn} (held {held})")
    check(len(set(drawn)) == 5, f"five different cards after the draw: {drawn}")
    return drawn


def bet_label(probe_exe):
    """The bet label's text, as another program reads it from the running game."""
    output = subprocess.run([wine64(), probe_exe], capture_output=True, text=True, timeout=30).stdout
    return dict(line.split("=", 1) for line in output.splitlines() if "=" in line).get("bet")


def wait_for_bet(probe_exe, bet):
    deadline = time.monotonic() + 10
    while (label := bet_label(probe_exe)) != f"Puntata: {bet}":
        check(time.monotonic() < deadline, f"the bet label reads {label!r}, not the bet {bet}")
        time.sleep(0.05)


def lone_low_pair(cards):
    """True for five cards whose only combination is a pair from twos to tens."""
    ranks = [(card - 1) % 13 + 1 for card in cards]
    groups = sorted(ranks.count(rank) for rank in set(ranks))
    pair_rank = next((rank for rank in ranks if ranks.count(rank) == 2), 0)
    return groups == [1, 1, 1, 2] and 2 <= pair_rank <= 10


def play_under_jacks_or_better(game):
    """Chooses Jacks or Better 9/6 from the menu by keys and plays hands by keys until a pair
    below jacks has been dealt and one has been drawn: the game holds neither, marks neither."""
    pay_table_box = (345, 10, 631, 86)
    designed = game.screen().crop(pay_table_box).tobytes()
    key("alt+g", "t", "Down", "Return")
    game.wait_for(lambda image: image.crop(pay_table_box).tobytes() != designed)
    dealt_seen = drawn_seen = 0
    for _ in range(60):
        cards, holds = deal(game, lambda: key("Return"))
        if lone_low_pair(cards):
            check(holds == [YELLOW] * 5, f"a pair below jacks was held after the deal: {cards} {holds}")
            dealt_seen += 1
        drawn = draw(game, cards, holds, lambda: key("Return"))
        if lone_low_pair(drawn):
            check(game.marked(game.screen()) == [], f"a pair below jacks was marked: {drawn}")
            drawn_seen += 1
        if dealt_seen and drawn_seen:
            return dealt_seen, drawn_seen
    raise AssertionError(f"no pair below jacks in 60 hands (dealt {dealt_seen}, drawn {drawn_seen})")


def nothing_dealt(cards):
    """Five cards of five ranks, not of one suit, not in a row: held whole they lose for sure."""
    ranks = sorted((card - 1) % 13 + 1 for card in cards)
    in_a_row = ranks == list(range(ranks[0], ranks[0] + 5)) or ranks == [1, 10, 11, 12, 13]
    return len(set(ranks)) == 5 and len({(card - 1) // 13 for card in cards}) > 1 and not in_a_row


def train(game):
    """The trainer from the keyboard: Alt+G, A turns it on; five cards of nothing held whole (a
    hold that can only lose, so never the best) draw nothing at the first Enter but get the
    warning, with the holds still offered; the second Enter draws. S and A open the statistics
    and the analysis, Escape closes them."""
    key("alt+g", "a")
    for _ in range(60):
        cards, holds = deal(game, lambda: key("Return"))
        if nothing_dealt(cards):
            break
        # The game's own holds may not be the best: then the first Enter warns.
        key("Return")
        shown = game.wait_for(lambda image: game.message_ink(image) > 20 or
                              game.hold_colours(image) == [SILVER] * 5 and all_up(game, image))
        if game.hold_colours(shown) != [SILVER] * 5:
            draw(game, cards, holds, lambda: key("Return"))
    else:
        raise AssertionError("no deal of nothing in 60 hands")
    for position, colour in enumerate(holds):
        if colour == YELLOW:
            holds = toggle(game, holds, str(position + 1), position)
    key("Return")
    warned = game.wait_for(lambda image: game.message_ink(image) > 20)
    check(game.hold_colours(warned) == [RED] * 5 and game.cards(warned) == cards,
          f"the first Enter drew instead of warning: {game.cards(warned)} {game.hold_colours(warned)}")
    drawn = draw(game, cards, holds, lambda: key("Return"))
    check(drawn == cards, f"the second Enter drew with every card held: {drawn}")
    for window_key, title in (("s", "^Statistiche$"), ("a", "^Analisi della mano$")):
        key(window_key)
        game.wait_for_window(title)
        key("Escape")
        game.wait_for_no_window(title)


def main(exe, probe_exe):
    game = GameWindow(exe)
    try:
        game.wait_for(lambda image: game.cards(image) == ["back"] * 5 and game.hold_colours(image) == [SILVER] * 5)
        # Before the deal the hold keys and the hint key find nothing to do.
        key("1", "c")
        time.sleep(0.3)
        idle = game.screen()
        check(game.hold_colours(idle) == [SILVER] * 5 and game.cards(idle) == ["back"] * 5,
              "no key but Enter starts anything before the deal")

        # Hands from the keyboard alone, the bet raised before each: Tab three times reaches the
        # slider (Info, Chiudi, then the slider) from the table at the start and from the play
        # button, which has the focus once a hand is over; Right raises the bet.
        for hand in range(3):
            key("Tab", "Tab", "Tab", "Right")
            wait_for_bet(probe_exe, hand + 2)
            cards, holds = deal(game, lambda: key("Return"))
            draw(game, cards, holds, lambda: key("Return"))

        # A whole hand from the keyboard alone: Enter deals, 1 and keypad 3 toggle, C hints,
        # Enter draws.
        cards, holds = deal(game, lambda: key("Return"))
        holds = toggle(game, holds, "1", 0)
        key("Num_Lock")
        holds = toggle(game, holds, "KP_3", 2)
        key("Num_Lock")
        key("c")
        game.wait_for(lambda image: game.message_ink(image) > 20)
        # The hint's holds are not known here: they are read once two screens agree on them.
        holds = game.hold_colours(game.wait_for_same(game.hold_colours))
        check(all(colour in (YELLOW, RED) for colour in holds), f"holds after the hint: {holds}")
        first = draw(game, cards, holds, lambda: key("Return"))

        # A mouse click on GIOCA leaves no window with the focus once the button is disabled:
        # the keys then come as system keys and still play.
        cards, holds = deal(game, lambda: game.click(*PLAY_BUTTON))
        holds = toggle(game, holds, "5", 4)
        draw(game, cards, holds, lambda: key("Return"))

        # Nothing while the about box or the exit question is up.
        cards, holds = deal(game, lambda: key("Return"))
        game.click(*INFO_BUTTON)
        game.wait_for_window("^Info\\.\\.\\.$")
        time.sleep(0.3)
        key("1", "c")
        time.sleep(0.3)
        key("Escape")
        time.sleep(1.0)
        after_box = game.screen()
        check(game.hold_colours(after_box) == holds, "no hold changed behind the about box")
        check(game.message_ink(after_box) == 0, "no hint behind the about box")
        game.click(*CLOSE_BUTTON)
        game.answer_exit_question("2")
        time.sleep(0.3)
        key("Escape")  # closes the question: No
        time.sleep(1.0)
        check(game.hold_colours(game.screen()) == holds, "no hold changed behind the exit question")
        # A click on the table makes it the active window again, whatever took the activation
        # when the question went (there is no window manager on the test display).
        game.click(320, 60)
        holds = toggle(game, holds, "2", 1)  # and the keys work again
        draw(game, cards, holds, lambda: key("Return"))

        low_pairs = play_under_jacks_or_better(game)
        train(game)

        game.click(*CLOSE_BUTTON)
        game.answer_exit_question("Return")
        code = game.stop()
        check(code == 0, f"exit code {code}")
    finally:
        if game.process.poll() is None:
            game.process.kill()
    print("keyboard hand played: dealt", cards, "first draw", first, "; under Jacks or Better: low pairs dealt, drawn",
          low_pairs)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
