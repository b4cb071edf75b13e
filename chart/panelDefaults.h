#pragma once
// The settings that new taxon distribution, striplog and samples panels start
// from: what the user chose last time, kept in the user's preferences (TPANEL,
// SPANEL, DISC_ID). Each record is read from the preferences on its first use
// and then changed in place by the dialogs until the program ends.
#include "chart/taxaProperties.h"

#include <array>
#include <memory>

// The fourteen display flags of a samples panel.
struct samplesProperties {
    // The four discipline flags start from the user's discipline letter.
    explicit samplesProperties(char discipline);

    int sampleTypeSymbols = 1;   // 1 "Symbols", 0 "Text"
    int plotDepth = 1;
    int plotUnshiftedDepth = 0;
    int showTopBaseRange = 1;
    int plotBarren = 1;
    int plotLabel = 1;
    int reserved = 0;            // no dialog shows it; kept and stored
    int micropalaeontology = 0;
    int nannopalaeontology = 0;
    int palynology = 0;
    int macropalaeontology = 0;
    int plotKey = 1;
    int adjustClashing = 1;
    int useSampleColours = 1;

    // The flags in their stored order.
    std::array<int*, 14> flags();
};

class PanelDefaults {
public:
    // Makes the taxon record with its built-in values and reads TPANEL over
    // them, then DISC_ID into the discipline letter; nothing once it exists.
    void loadTaxonDefaults();
    // Makes the samples record for the current user's discipline and reads
    // SPANEL over it up to its first missing or malformed number; nothing
    // once it exists.
    void loadSamplesDefaults();
    // Writes TPANEL and DISC_ID when the taxon record exists (its load read
    // them), SPANEL when the samples record does, and commits. A value the
    // record held since its load is no change: its stored text stays.
    void save();
    // As save, without SPANEL: a taxon dialog shows the taxon record and the
    // discipline only, so it stores no samples flag (the program's end
    // stores those).
    void saveTaxonDefaults();

    std::unique_ptr<taxaProperties> taxon;
    std::unique_ptr<samplesProperties> samples;
    char discipline = 0;   // 'M', 'N', 'P', 'A'; 0 until known

private:
    void write(bool withSamples);
};

extern PanelDefaults panelDefaults;
