#pragma once
// Puts the program-wide chart settings back as they were when it was made,
// so that a test that loads or changes a chart leaves none of it behind.
#include "model/ChartSettings.h"

class KeptChartSettings {
public:
    KeptChartSettings() = default;
    ~KeptChartSettings() { chartSettings = kept_; }
    KeptChartSettings(const KeptChartSettings&) = delete;
    KeptChartSettings& operator=(const KeptChartSettings&) = delete;

private:
    ChartSettings kept_ = chartSettings;
};
