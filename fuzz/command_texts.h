#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "commands/command_table.h"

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

// Texts that mean something to the game, for the fuzzers to pick from besides raw bytes: the
// empty line, "Exit", every name of the command table in its order, then these.
inline constexpr std::string_view kOtherMeaningfulTexts[] = {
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
inline constexpr auto kMeaningfulTexts = [] {
    std::array<std::string_view, 2 + std::size(kCommandTable) + std::size(kOtherMeaningfulTexts)>
        texts{};
    std::size_t next = 0;
    texts[next++] = "";
    texts[next++] = "Exit";
    for (const CommandEntry& command : kCommandTable)
        texts[next++] = command.name;
    for (std::string_view text : kOtherMeaningfulTexts)
        texts[next++] = text;
    return texts;
}();

}  // namespace klyuchik::fuzz
