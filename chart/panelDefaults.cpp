#include "chart/panelDefaults.h"

#include "chart/StoredPanels.h"
#include "chart/TextScanner.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"

PanelDefaults panelDefaults;

samplesProperties::samplesProperties(char discipline)
    : micropalaeontology(discipline == 'M'), nannopalaeontology(discipline == 'N'), palynology(discipline == 'P'),
      macropalaeontology(discipline == 'A')
{
}

std::array<int*, 14> samplesProperties::flags()
{
    return {&sampleTypeSymbols, &plotDepth, &plotUnshiftedDepth, &showTopBaseRange, &plotBarren,
            &plotLabel, &reserved, &micropalaeontology, &nannopalaeontology, &palynology,
            &macropalaeontology, &plotKey, &adjustClashing, &useSampleColours};
}

void PanelDefaults::loadTaxonDefaults()
{
    if (taxon)
        return;
    taxon = std::make_unique<taxaProperties>();
    const int user = currentUser.user_id;
    std::string text;
    if (getUserPref(user, "TPANEL", text))
        taxon->parse(text);
    int code = 0;
    if (getUserPrefInt(user, "DISC_ID", code))
        discipline = static_cast<char>(code);
}

void PanelDefaults::loadSamplesDefaults()
{
    if (samples)
        return;
    samples = std::make_unique<samplesProperties>(currentUser.discipline);
    std::string text;
    if (!getUserPref(currentUser.user_id, "SPANEL", text))
        return;
    TextScanner in(text);
    bool first = true;
    for (int* flag : samples->flags()) {
        if (!first)
            in.literal(',');
        first = false;
        in.integer(*flag);
    }
}

void PanelDefaults::save()
{
    write(true);
}

void PanelDefaults::saveTaxonDefaults()
{
    write(false);
}

void PanelDefaults::write(bool withSamples)
{
    const int user = currentUser.user_id;
    // Written under a savepoint inside whatever the caller has going: a
    // failure takes back only these rows, and the caller's half-done work is
    // never committed with them (its own commit stores both).
    const bool callerWrote = writesPending();
    Savepoint own("vxpaneldefaults");
    bool written = true;
    std::string text;
    // A text too long to be read back is not stored (the writer said so).
    if (taxon && taxon->write(text))
        written = putUserPref(user, "TPANEL", text) && written;
    if (samples && withSamples) {
        text.clear();
        for (int* flag : samples->flags())
            text += (text.empty() ? "" : ",") + std::to_string(*flag);
        written = putUserPref(user, "SPANEL", text) && written;
    }
    written = putUserPrefInt(user, "DISC_ID", static_cast<unsigned char>(discipline)) && written;
    if (!written) {
        own.rollback();
        return;
    }
    own.release();
    if (!callerWrote)
        storage::commit();
}
