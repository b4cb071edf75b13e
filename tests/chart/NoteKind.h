#pragma once
// A small panel kind for the storage tests: a column of one well that keeps a
// note after the common fields and, when asked, trace rows of its own beside
// its attributes text, as the wireline log panel does.
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "model/StartupPreferences.h"

#include <memory>
#include <string>
#include <vector>

constexpr int noteType = PANEL_SAMPLE_AGE;

namespace noteField {
inline constexpr IntField well{12, "well"};
inline constexpr TextField note{13, "note"};
} // namespace noteField

class NotePanel : public PanelBase {
public:
    NotePanel(const std::string& panelTitle, float panelWidth) : PanelBase(noteType, 0, 0, panelWidth, 100, "")
    {
        setTitle(panelTitle.c_str());
    }

    void setWell(int id) override { wellId = id; }
    int getWell() override { return wellId; }

    void writeAttributes(std::string& text) override
    {
        PanelBase::writeAttributes(text);
        StoredTextWriter out(text);
        out.put(noteField::well, wellId);
        out.put(noteField::note, note);
    }

    // Rows of the trace table, keyed as the wireline log panel keys them.
    bool saveTraceAttributes(int id, int panelNumber, int templateFlag) override
    {
        if (templateFlag && !logTemplateTraces)
            return true;
        const std::string table = templateFlag ? "VXLOGTPL" : "VXLOGTRC";
        const std::string key = templateFlag ? "TEMP_ID" : "CHART_ID";
        run("DELETE FROM " + table + " WHERE " + key + "=" + std::to_string(id) +
            " AND panel_no=" + std::to_string(panelNumber));
        for (std::size_t n = 0; n < traces.size(); ++n)
            run("INSERT INTO " + table + " (" + key + ", panel_no, trace_no, attributes ) VALUES(" +
                std::to_string(id) + "," + std::to_string(panelNumber) + "," + std::to_string(n) + "," +
                quoteText(traces[n]) + ")");
        return true;
    }

    std::string note;
    std::vector<std::string> traces;

private:
    static void run(const std::string& sql)
    {
        if (int slot = executeSql(sql))
            closeStatement(slot);
    }
};

inline std::unique_ptr<PanelBase> readNote(const PanelFields& fields, PanelReadContext& context)
{
    auto panel = std::make_unique<NotePanel>(context.title, fields.get(commonField::width));
    panel->setDepthRange(context.top, context.base, context.scale, context.units);
    panel->setWell(context.wellFrom(fields, noteField::well));
    panel->note = fields.get(noteField::note);
    return panel;
}

inline void registerNoteKind()
{
    PanelKind kind;
    kind.typeCode = noteType;
    kind.name = "Note";
    kind.read = readNote;
    registerPanelKind(kind);
}

// A note panel of a well, ready to be inserted into a document.
inline NotePanel* notePanel(const std::string& title, int well, const std::string& note = "",
                            float width = 25.5f)
{
    auto* panel = new NotePanel(title, width);
    panel->setDepthRange(1000.0f, 2000.0f, 1000.0f, 'M');
    panel->setWell(well);
    panel->note = note;
    return panel;
}
