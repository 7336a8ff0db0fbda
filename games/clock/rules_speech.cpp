#include "games/clock/rules_speech.h"

namespace games::clock {

namespace {

std::string mp3(const std::string& stem) { return stem + ".mp3"; }
std::string num(int n, const char* suffix = "") { return mp3(std::to_string(n) + suffix); }

struct DayParts {
  bool afternoon = false;  ///< pm
  int hour12 = 12;         ///< 1..12
  int nextHour12 = 1;      ///< the hour after, for the quarter-to form
  int period = 1;          ///< Spanish part of the day: 1 morning, 3 afternoon, 4 night
};

DayParts dayParts(int h) {
  DayParts p;
  p.afternoon = h > 11;
  p.hour12 = h > 12 ? h - 12 : (h == 0 ? 12 : h);
  p.nextHour12 = p.hour12 + 1 == 13 ? 1 : p.hour12 + 1;
  p.period = h <= 11 ? 1 : (h <= 19 ? 3 : 4);
  return p;
}

std::vector<std::string> englishChain(int m, const DayParts& p) {
  const std::string half = p.afternoon ? "pm.mp3" : "am.mp3";
  switch (m) {
    case 0: return {num(p.hour12, "_OClock"), half};
    case 15: return {"quarterPast.mp3", num(p.hour12, "_puzzle"), half};
    case 30: return {"halfPast.mp3", num(p.hour12, "_puzzle"), half};
    case 45: return {"quarterTo.mp3", num(p.nextHour12, "_puzzle"), half};
    default: return {num(p.hour12), num(m), half};
  }
}

std::vector<std::string> spanishChain(int m, const DayParts& p) {
  const std::string period = mp3("timePeriod" + std::to_string(p.period));
  switch (m) {
    case 0:
      if (p.hour12 == 12) return {"12_OClock.mp3", p.afternoon ? "noon.mp3" : "0_OClock.mp3"};
      return {num(p.hour12, "_OClock"), period};
    case 15: return {num(p.hour12, "_puzzle"), "quarterPast.mp3", period};
    case 30: return {num(p.hour12, "_puzzle"), "halfPast.mp3", period};
    case 45: return {num(p.nextHour12, "_puzzle"), "quarterTo.mp3", period};
    default: return {num(p.hour12, "_Hours"), "past.mp3", num(m), period};
  }
}

}  // namespace

const char* languageFolder(int language) { return language == kSpanish ? "es" : "en"; }

int otherLanguage(int language) { return language == kSpanish ? kEnglish : kSpanish; }

std::string speechPath(int language, const std::string& file) {
  return std::string(languageFolder(language)) + "/" + file;
}

std::vector<std::string> timeChain(int language, int h, int m) {
  if (h == 24) h = 0;  // 24:00 is midnight
  const DayParts p = dayParts(h);
  return language == kSpanish ? spanishChain(m, p) : englishChain(m, p);
}

std::vector<std::string> speechFiles(int language) {
  std::vector<std::string> out{kPromptFile};
  for (const char* suffix : {"_OClock", "_puzzle", "_Hours"})
    for (int n = 1; n <= 12; ++n) out.push_back(num(n, suffix));
  for (int n = 1; n <= 59; ++n)
    if (n != 15 && n != 30 && n != 45) out.push_back(num(n));
  for (const char* f : {"halfPast.mp3", "quarterPast.mp3", "quarterTo.mp3", "past.mp3", "am.mp3", "pm.mp3",
                        "timePeriod1.mp3", "timePeriod3.mp3", "timePeriod4.mp3", "noon.mp3"})
    out.push_back(f);
  if (language == kSpanish) out.push_back("0_OClock.mp3");
  return out;
}

}  // namespace games::clock
