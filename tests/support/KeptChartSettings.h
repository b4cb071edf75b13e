#pragma once
// Puts the program-wide chart settings back as they were when it was made,
// so that a test that loads or changes a chart leaves none of it behind.
#include "model/ChartSettings.h"

class KeptChartSettings {
public:
    KeptChartSettings() = default;
    ~KeptChartSettings()
    {
        CH_TDEPTH = top_;
        CH_BDEPTH = base_;
        CH_UNITS = units_;
        CH_SCALE = scale_;
        CH_WELL = well_;
        CH_SCALET = mode_;
        CH_HHEIGHT = header_;
        CH_PANELHD = panelHeader_;
        CH_MONOLTH = monochrome_;
        SYN_SCH = synonyms_;
        ASYN_SCH = secondSynonyms_;
        INTERP_ID = interpretation_;
    }
    KeptChartSettings(const KeptChartSettings&) = delete;
    KeptChartSettings& operator=(const KeptChartSettings&) = delete;

private:
    double top_ = CH_TDEPTH;
    double base_ = CH_BDEPTH;
    char units_ = CH_UNITS;
    double scale_ = CH_SCALE;
    int well_ = CH_WELL;
    int mode_ = CH_SCALET;
    float header_ = CH_HHEIGHT;
    float panelHeader_ = CH_PANELHD;
    int monochrome_ = CH_MONOLTH;
    int synonyms_ = SYN_SCH;
    int secondSynonyms_ = ASYN_SCH;
    int interpretation_ = INTERP_ID;
};
