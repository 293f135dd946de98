#include "game/content/OfflineData.h"

#include <algorithm>
#include <string>

#include "game/content/ContentFile.h"

namespace {
// A month: past that a save's stamp is more likely broken than the player away.
constexpr int kLongestBandHour = 24 * 31;
}  // namespace

float OfflineData::GetPercentProfit(int hours) const { return static_cast<float>(GetPercent(hours)) / 100.0f; }

double OfflineData::GetPaidSeconds(double seconds) const {
  const double s = GetMaxSeconds(seconds);
  return s * GetPercent(static_cast<int>(s / 3600)) / 100.0;
}

int OfflineData::GetPercent(int hours) const {
  if (_OfflineProperties.empty()) return 0;
  std::size_t choice = 0;
  for (std::size_t i = 0; i < _OfflineProperties.size(); ++i) {
    const OfflineProperty& p = _OfflineProperties[i];
    if (p.Min_Time <= hours) choice = i;
    if (p.Max_time >= hours) break;
  }
  return _OfflineProperties[choice].PercentProfit;
}

double OfflineData::GetMaxSeconds(double seconds) const {
  int last = 0;
  for (const OfflineProperty& p : _OfflineProperties) last = std::max(last, p.Max_time);
  const float cap = static_cast<float>(last) * 3600.0f;
  if (!(seconds > 0)) return 0;  // negative or not a number: nobody was away
  return std::min(seconds, static_cast<double>(cap));
}

OfflineData LoadOfflineData(const std::filesystem::path& contentDir) {
  const ContentFile file(contentDir / "offline.json", "content/offline.json");
  const ContentRow root = file.root();
  OfflineData table;
  const std::size_t n = root.Count("bands");
  table._OfflineProperties.reserve(n);
  int next = 0;  // the hour the next band must start at
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow r = root.Element("bands", i);
    OfflineData::OfflineProperty p;
    p.Min_Time = r.Int("Min_Time", 0, kLongestBandHour);
    // A gap leaves hours to whichever band the lookup falls back on; an overlap hides one band.
    if (p.Min_Time != next)
      r.Fail("Min_Time", "must be " + std::to_string(next) + ": bands start at hour 0 and follow each other without gap or overlap");
    p.Max_time = r.Int("Max_time", p.Min_Time, kLongestBandHour);
    p.PercentProfit = r.Int("PercentProfit", 0, 100);
    next = p.Max_time + 1;
    table._OfflineProperties.push_back(p);
  }
  return table;
}
