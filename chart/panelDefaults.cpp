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

namespace {

// The fourteen flags as SPANEL stores them.
std::string samplesText(samplesProperties& samples)
{
    std::string text;
    for (int* flag : samples.flags())
        text += (text.empty() ? "" : ",") + std::to_string(*flag);
    return text;
}

// Reads SPANEL's numbers over the flags, up to the first missing or malformed one.
void readSamplesText(const std::string& text, samplesProperties& samples)
{
    TextScanner in(text);
    bool first = true;
    for (int* flag : samples.flags()) {
        if (!first)
            in.literal(',');
        first = false;
        in.integer(*flag);
    }
}

} // namespace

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
    if (getUserPref(currentUser.user_id, "SPANEL", text))
        readSamplesText(text, *samples);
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
    // Inside whatever the caller has going, its half-done work is never
    // committed with these rows (its own commit stores both). Each row stands
    // alone: one the database refuses leaves the others stored, and is said.
    const bool callerWrote = writesPending();
    std::string text;
    if (taxon) {
        // A text too long to be read back is not stored (the writer said so).
        if (taxon->write(text))
            putUserPrefHeld(user, "TPANEL", text, [&text](const std::string& stored) {
                taxaProperties read;
                read.parse(stored);
                std::string again;
                return read.write(again, std::string::npos) && again == text;
            });
        // The discipline is read with the taxon defaults: before that load the
        // letter is no value of the user's, and the stored one stays.
        putUserPrefInt(user, "DISC_ID", static_cast<unsigned char>(discipline));
    }
    if (samples && withSamples) {
        text = samplesText(*samples);
        putUserPrefHeld(user, "SPANEL", text, [&text](const std::string& stored) {
            samplesProperties read(currentUser.discipline);
            readSamplesText(stored, read);
            return samplesText(read) == text;
        });
    }
    if (!callerWrote)
        storage::commit();
}
