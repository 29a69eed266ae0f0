#pragma once

#include <string_view>

namespace klyuchik::fuzz {

// The six replies of the command lines.
inline constexpr std::string_view kEmptyReply = "Вы не ввели команду!";
inline constexpr std::string_view kEnglishReply =
    "Yes, I am speaking English perfectly - it is my native language";
inline constexpr std::string_view kFilterReply = "Фильтруй базар!";
inline constexpr std::string_view kExampleReply = "Нет такой команды, это только пример";
inline constexpr std::string_view kSuccessReply = "Команда была успешно выполнена";
inline constexpr std::string_view kFailureReply = "Твоя моя не понимай";
inline constexpr std::string_view kReplies[] = {kEmptyReply,   kEnglishReply, kFilterReply,
                                                kExampleReply, kSuccessReply, kFailureReply};

// Texts that mean something to the game, for the fuzzers to pick from besides raw bytes.
inline constexpr std::string_view kMeaningfulTexts[] = {
    "",
    "Exit",
    "Help",
    "FAQ",
    "Commands_List",
    "About",
    "Button1_Enabled",
    "Button1_Visible",
    "Button1_Smisl",
    "Form1_Hide",
    "Form1_Show",
    "Form4_Hide",
    "Form4_Show",
    "sss",
    "set_level 7",
    "set_level 8",
    "Omega",
    "Alfa_Beta_Gamma",
    "чукча",
    "Do you speak English?",
    "бля",
    "Хуй",
    "стоять",
    "velkur",
    "0",
    "7",
    " 3.0e0 ",
    "%s%n%x",
    "<b>x</b><img src=\"file:///etc/passwd\">",
};

}  // namespace klyuchik::fuzz
