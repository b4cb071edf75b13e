/*
 * Builds the rows of the chart's lines and wells as one text in memory, then saves it to a path
 * the user picks. The export starts its dialog from the stored preference, stores and commits the
 * new path, and only then hands it to the writer, which builds the text before it opens the file.
 * Rows are grouped by line and, within a line, follow the order of the well list.
 */
#include "chart/ClineExport.h"

#include "chart/Cline.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zFileDialog.h"
#include "platform/zapp/zMessage.h"

#include <fstream>
#include <locale>
#include <sstream>

namespace {

const char* const lineEnd = "\r\n";

// Style 3 and any value without a case, 0 included, read "Confident".
const char* styleName(int style)
{
    switch (style) {
    case 1:
        return "Possible";
    case 2:
        return "Probable";
    case 4:
        return "Unconformable";
    case 5:
        return "?Unconformable";
    default:
        return "Confident";
    }
}

bool needsQuotes(const std::string& field)
{
    return field.find_first_of(",\"\r\n") != std::string::npos;
}

// A field after its separator: as it is behind the usual blank, or quoted
// (quotes doubled) right after the comma, where spreadsheets look for a quote.
void putField(std::ostream& out, const std::string& field, const char* separator)
{
    if (!needsQuotes(field)) {
        out << separator << field;
        return;
    }
    // A row's first field has an empty separator and so gets no comma. After ", " the label A "x"
    // comes out as ,"A ""x""" with the separator's blank dropped.
    if (*separator)
        out << ',';
    out << '"';
    for (char c : field) {
        if (c == '"')
            out << '"';
        out << c;
    }
    out << '"';
}

} // namespace

std::string correlationLineFileText()
{
    std::ostringstream out;
    // The classic locale keeps digit grouping and decimal commas out of the numbers, where a comma
    // would split or quote the field.
    out.imbue(std::locale::classic());
    out << "Well, Depth, Line No., Line, Type of Line" << lineEnd << lineEnd;
    const std::vector<Well*> wells = wellList.wells();
    for (const Cline* line : clineList) {
        for (Well* well : wells) {
            float depth = 0.0f;
            int bnd = 0;
            std::string sampleType;
            // A well that yields no depth for this line gets no row.
            if (!well->clinePointDepth(&depth, line->itemId, line->kind, CH_CORECR, CH_OTHERCR, &bnd, &sampleType))
                continue;
            std::ostringstream number;
            number.imbue(std::locale::classic());
            number << depth;
            putField(out, well->name(), "");
            putField(out, number.str(), ", ");
            putField(out, sampleType, ", ");
            putField(out, std::to_string(line->lineNo), ",");
            putField(out, line->label, ", ");
            // An Inherited line (style 0) has no type of its own, so each row names the one found
            // with that well's pick.
            putField(out, styleName(line->style == 0 ? bnd : line->style), ", ");
            out << lineEnd;
        }
    }
    return out.str();
}

bool writeCorrelationLineFile(zWindow* owner, const std::string& path)
{
    const std::string text = correlationLineFileText();
    // Binary mode keeps the text's CR LF as it is; text mode on Windows would write CR CR LF.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) {
        zMessage(owner, "Unable to open file " + path, "Vxchart");
        return false;
    }
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a full disk may show only now; the check has to
    // follow it.
    file.close();
    if (file.fail()) {
        zMessage(owner, "Unable to write file " + path, "Vxchart");
        return false;
    }
    return true;
}

void exportCorrelationLines(zWindow* owner)
{
    std::string folder;
    getUserPrefText(currentUser.user_id, "WINCSVFILE", "UNXCSVFILE", folder);
    // The preference holds a whole path: C:\out\a.csv gives the folder C:\out, and a text without
    // a slash gives an empty folder.
    const std::size_t cut = folder.find_last_of("\\/");
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut);
    std::string path;
    if (!saveFileDialog(owner, "Select ASCII File", folder,
                        "All types (*.*)|*.*|Text files (*.TXT)|*.TXT|CSV files (*.CSV)|*.CSV", path, "csv"))
        return;
    // Stored before the write, so the choice is remembered even if writing then fails.
    putUserPrefText(currentUser.user_id, "WINCSVFILE", "UNXCSVFILE", path);
    commitTransaction();
    writeCorrelationLineFile(owner, path);
}
