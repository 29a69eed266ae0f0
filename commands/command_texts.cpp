#include "commands/command_texts.h"

namespace klyuchik {

std::string_view HelpText() {
    return "эта программа - модель некой системы.\n"
           "Чтобы пройти её всю, нужно подобрать \"ключик\" к каждому уровню\n"
           "Используйте командную строку, чтобы вводить команды\n";
}

// The misspelt "большлй" and the blank ending the fourth line are part of the text.
std::string_view FaqText() {
    return "-Как писать команды?\n"
           "-Пишите с большой буквы, разделяя части символами подчёркивания\n"
           "Каждую часть нужно писать тоже с большлй буквы: Alfa_Beta_Gamma\n"
           "или так Omega \n"
           "-Сколько всего уровней?\n"
           "-10\n";
}

// Ends with an empty line. It names only what the main line knows, less "sss" and the level
// commands.
std::string_view CommandsListText() {
    return "Button1_Enabled,Button1_Visible,Button1_Smisl,\n"
           "Exit,Help,FAQ,Commands_List,About,\n"
           "Form1_Hide,Form1_Show,Form4_Hide,Form4_Show,\n"
           "\n";
}

// Who wrote it; the idea, design and layout by the same hands; an empty line; the makers and
// the year. The makers are the project's developers, as the package and its metainfo name them.
std::string_view AboutText() {
    return "Программу написали разработчики Klyuchik.\n"
           "Идея, дизайн и оформление - их же.\n"
           "\n"
           "Разработчики Klyuchik, 2026\n";
}

}  // namespace klyuchik
