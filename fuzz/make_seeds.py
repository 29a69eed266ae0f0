#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/ and the libFuzzer
dictionaries beside them. The byte layouts follow the decoders in the *_fuzz.cpp files; run this
again after changing one of them."""
import pathlib
import re
import struct

HERE = pathlib.Path(__file__).resolve().parent

# kMeaningfulTexts in command_texts.h, in order: the command names come from the command table.
COMMANDS = re.findall(r'\{"([^"]+)", CommandAction::',
                      (HERE.parent / "commands" / "command_table.h").read_text())
MEANINGFUL = ["", "Exit"] + COMMANDS + [
    "set_level 7", "set_level 8", "Omega", "Alfa_Beta_Gamma", "чукча", "Do you speak English?",
    "бля", "Хуй", "стоять", "velkur", "0", "7", " 3.0e0 ", "%s%n%x",
    '<b>x</b><img src="file:///etc/passwd">']
REPLIES = ["Вы не ввели команду!",
           "Yes, I am speaking English perfectly - it is my native language",
           "Фильтруй базар!", "Нет такой команды, это только пример",
           "Команда была успешно выполнена", "Твоя моя не понимай"]


def write(target, name, data):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def number_reader():
    separators = {".": 0, ",": 1, "\u066b": 2, "": 3}
    cases = [(".", " 12.5 "), (",", "-3,25e+2"), ("\u066b", "+\u066b5"), (".", "."),
             (".", " -.e5 "), (".", "abc"), (".", "1e99999"), (".", "-"), ("", " 7 "),
             (",", "1.5"), (".", "1e-5000"), (".", "0x10"), (".", "\u0661"), (".", "1 2")]
    for i, (separator, text) in enumerate(cases):
        write("number_reader", f"seed{i:02}", bytes([separators[separator]]) + text.encode())


def pipeline_setup(level, second_line=False, trigger=False):
    return bytes([level + 11 * (1 if second_line else 0) + 22 * (1 if trigger else 0)])


def reply_pipeline():
    n = 0
    for index in range(len(MEANINGFUL)):
        for second in (False, True):
            write("reply_pipeline", f"seed{n:03}", pipeline_setup(6, second) + bytes([index]))
            n += 1
    raw = 255
    extra = ["что-то сказать", "Бля!", "\xff\xfe invalid".encode("latin-1"), "a", "ab", "я",
             "😀бля", "exit", "Exit ", "set_level 9"] + REPLIES
    for text in extra:
        data = text if isinstance(text, bytes) else text.encode()
        write("reply_pipeline", f"seed{n:03}", pipeline_setup(8) + bytes([raw]) + data)
        n += 1
    for level in (0, 5, 6, 10):
        write("reply_pipeline", f"seed{n:03}",
              pipeline_setup(level, second_line=level % 2 == 1, trigger=True) + bytes([1]))
        n += 1
    write("reply_pipeline", f"seed{n:03}", pipeline_setup(3) + bytes([15]))


# Event numbers of whole_game_fuzz.cpp.
(MOUSE_MOVE, FORM_KEY_DOWN, KEY_BOX_KEY_DOWN, KEY_BOX_CHARACTER, MAIN_LINE_CHARACTER,
 SECOND_LINE_KEY_DOWN, PICTURE_CLICK, BUTTON_CLICK, LEVEL_CLOCK_TICK, REACTION_TICK, TIME_PASSES,
 MAIN_LINE_COMMAND, SECOND_LINE_COMMAND, KEY_BOX_SUBMISSION, ACTIVATION, KEY_BOX_MOUSE_MOVE,
 PLAYER_MOVES_WINDOW, MENU_EXIT, MESSAGE_BOX_WAITS) = range(19)
SHIFT, ALT, MIDDLE = 1, 2, 32
# Indices into kKeys.
KEY_L, KEY_C, KEY_OEM3, KEY_SCROLL, KEY_UP, KEY_DOWN, KEY_RETURN = range(7)


def text(value):
    if value in MEANINGFUL:
        return bytes([MEANINGFUL.index(value)])
    data = value.encode()
    return bytes([255, len(data)]) + data


def move(x, y, shift=0):
    return bytes([MOUSE_MOVE, shift]) + struct.pack("<hh", x, y)


def key(index, shift=0):
    return bytes([FORM_KEY_DOWN, index, shift])


def whole_game():
    tick = bytes([LEVEL_CLOCK_TICK])
    walk = bytes([ACTIVATION]) + tick
    walk += move(-150, -250) + tick
    walk += key(KEY_L) + tick + bytes([TIME_PASSES, 30])
    walk += bytes([PICTURE_CLICK]) + tick
    walk += bytes([KEY_BOX_SUBMISSION]) + text("velkur") + tick
    walk += bytes([KEY_BOX_MOUSE_MOVE, 1, 0, 1, 0])
    # Every submission reseeds from the same time of day, so one of the ten digits is the code.
    for digit in "0123456789":
        walk += bytes([KEY_BOX_SUBMISSION]) + text(digit)
    walk += tick + bytes([TIME_PASSES, 20, PICTURE_CLICK]) + tick
    walk += bytes([MAIN_LINE_COMMAND]) + text("Help") + bytes([MESSAGE_BOX_WAITS, 10])
    walk += bytes([MAIN_LINE_COMMAND]) + text("Form4_Show")
    walk += bytes([SECOND_LINE_COMMAND]) + text("Commands_List")
    walk += move(900, 700) + tick + tick
    walk += key(KEY_OEM3, SHIFT) + bytes([TIME_PASSES, 10, PICTURE_CLICK]) + tick
    walk += move(10, 10, MIDDLE) + key(KEY_SCROLL, ALT) + tick + tick
    write("whole_game", "walkthrough", walk)

    miss = bytes([ACTIVATION]) + move(-150, -250) + key(KEY_L) + bytes([TIME_PASSES, 255] * 8)
    write("whole_game", "missed_fall", miss + tick)

    chord = bytes([ACTIVATION]) + key(KEY_C, SHIFT | ALT) + tick
    for command in ["Button1_Smisl", "Button1_Visible", "Button1_Enabled", "sss", "Form1_Hide",
                    "set_level 8", "set_level 7", "Exit", "About", "FAQ"]:
        chord += bytes([MAIN_LINE_COMMAND]) + text(command) + bytes([BUTTON_CLICK])
    chord += key(KEY_UP) + key(KEY_DOWN) + bytes([PLAYER_MOVES_WINDOW, 5, 0, 40, 0]) + tick
    chord += bytes([MAIN_LINE_CHARACTER, 0, MENU_EXIT])
    write("whole_game", "commands", chord)

    numbers = bytes([ACTIVATION]) + move(-150, -250) + key(KEY_L) + bytes([PICTURE_CLICK])
    numbers += bytes([KEY_BOX_SUBMISSION]) + text("velkur")
    for value in ["", "abc", "%s%n%x", " 3.0e0 ", "1e99999"]:
        numbers += bytes([KEY_BOX_SUBMISSION]) + text(value)
    numbers += bytes([KEY_BOX_CHARACTER, 2, KEY_BOX_CHARACTER, 6, KEY_BOX_KEY_DOWN, KEY_RETURN, 0])
    write("whole_game", "key_box", numbers + tick)


def dictionary():
    def entry(value):
        return '"' + "".join(chr(b) if 32 <= b < 127 and chr(b) not in '"\\' else f"\\x{b:02X}"
                             for b in value.encode()) + '"'
    words = MEANINGFUL[1:] + REPLIES + ["ять", "хуй", "ХУЙ", "Бля", "пиздец", "лох", "чурка",
                                        "do you speak English", "set_level "]
    lines = [entry(w) for w in dict.fromkeys(words)]
    (HERE / "reply_pipeline.dict").write_text(
        "# Texts the command lines know, for libFuzzer's -dict.\n" + "\n".join(lines) + "\n")
    numbers = [" ", "+", "-", ".", ",", "\u066b", "e", "E", "e+", "e-", "0", "9", "4932", "4951"]
    (HERE / "number_reader.dict").write_text(
        "# Pieces of the number grammar, for libFuzzer's -dict.\n" +
        "\n".join(entry(w) for w in numbers) + "\n")


number_reader()
reply_pipeline()
whole_game()
dictionary()
