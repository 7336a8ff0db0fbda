// Spoken time: which recorded words say a time of day, in English or Spanish.
// A spoken time is a chain of short files (one word or phrase each) played one
// after another; the two languages order the words differently and name the
// part of the day differently. Plain rules without the engine.
//
// Files are named without their folder ("12_OClock.mp3"); speechPath() puts
// the language's folder in front ("en/12_OClock.mp3").
#pragma once
#include <string>
#include <vector>

namespace games::clock {

/// Language index of the clock game: 1 English ("en"), 2 Spanish ("es").
inline constexpr int kEnglish = 1;
inline constexpr int kSpanish = 2;
inline constexpr int kLanguageCount = 2;

/// Folder of a language's recordings: "en" or "es".
const char* languageFolder(int language);
/// The other language (1 <-> 2).
int otherLanguage(int language);
/// "en/<file>" or "es/<file>".
std::string speechPath(int language, const std::string& file);

/// The prompt, "setTheTimeTo.mp3".
inline constexpr const char* kPromptFile = "setTheTimeTo.mp3";

/// The chain that speaks h:m (h 0..24, m 0..59) in a language. 24:00 is spoken
/// as midnight, like 00:00: the clock reaches it only by turning back past
/// midnight, where the child sees midnight.
std::vector<std::string> timeChain(int language, int h, int m);

/// Every file a language's folder holds: the prompt and every word a chain of
/// either language can name, the same names in both folders, less the ones no
/// chain ever needs (minutes 15, 30 and 45, a part of the day 2, and
/// "0_OClock.mp3" in English).
std::vector<std::string> speechFiles(int language);

}  // namespace games::clock
