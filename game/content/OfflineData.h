#pragma once
// The offline earnings bands (assets/content/offline.json): for how many whole hours away a
// returning player is paid which share of what the runners would have earned, and the longest
// absence that is paid at all (the last band's last hour).
#include <filesystem>
#include <vector>

struct OfflineData {
  struct OfflineProperty {
    int Min_Time = 0;       // first whole hour of the band
    int Max_time = 0;       // last whole hour of the band
    int PercentProfit = 0;  // share paid, in percent
  };
  std::vector<OfflineProperty> _OfflineProperties;

  // The share paid after `hours` whole hours away, as a fraction: the band holding the hour, the
  // last band past the end, the first band for fewer hours than it starts at; 0 without bands.
  float GetPercentProfit(int hours) const;
  int GetPercent(int hours) const;
  // `seconds` cut at the last band's end (0 without bands); never below 0.
  double GetMaxSeconds(double seconds) const;
  // The time paid for after `seconds` away: capped, times the share of its band (in double
  // precision, so that two hours at 70 % are exactly 5040 s).
  double GetPaidSeconds(double seconds) const;
};

// Reads and checks `offline.json` in `contentDir`: bands that start at hour 0 and follow each
// other without gap or overlap, shares of 0..100 %. An empty table is valid and pays nothing.
// Throws ContentError naming the file, row and field at fault.
OfflineData LoadOfflineData(const std::filesystem::path& contentDir);
