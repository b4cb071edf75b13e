// The canvas's side of data-mode editing, with a kind whose editor follows a
// script: the press, drag and release reach the editor of the pressed
// panel's kind in millimetres; the canvas shows its read-outs, messages and
// inverted marks (a growing sketch and a band that replaces itself leave
// nothing behind), asks its questions and hands a Yes back, and offers its
// pop-up menu; a zone panel whose kind has no editor takes no edit.
#include "app/canvas/MainPane1.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/CanvasMouse.h"
#include "tests/chart/TitledPanel.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr int scriptedKind = 60;
constexpr int kindWithoutEditor = 61;

struct Seen {
    std::vector<EditEvent> presses, moves, releases;
    std::vector<int> confirmed;
};

// Answers each call with what the test put in the script for it.
class ScriptedEditor : public PanelEditor {
public:
    ScriptedEditor(PanelBase& panel, Seen& seen) : PanelEditor(panel), seen_(seen) {}
    EditAnswer press(const EditEvent& e) override
    {
        seen_.presses.push_back(e);
        dragging_ = e.button == EDIT_LEFT;
        return onPress ? onPress() : EditAnswer{};
    }
    EditAnswer move(const EditEvent& e) override
    {
        seen_.moves.push_back(e);
        if (marksAt)
            marks_ = marksAt(e);
        EditAnswer a;
        a.readout = "at " + std::to_string(int(std::lround(e.y)));
        return a;
    }
    EditAnswer release(const EditEvent& e) override
    {
        seen_.releases.push_back(e);
        return {};
    }
    int popupMenu() const override { return IDR_INTERVAL_POPUP; }
    EditAnswer command(int id) override
    {
        EditAnswer a;
        a.question = "Really?";
        a.questionCaption = "Scripted";
        a.questionCommand = id;
        return a;
    }
    EditAnswer confirmed(int id) override
    {
        seen_.confirmed.push_back(id);
        return {};
    }

    static inline std::function<EditAnswer()> onPress;
    static inline std::function<std::vector<EditLine>(const EditEvent&)> marksAt;

private:
    Seen& seen_;
};

struct ApplicationFirst {
    ApplicationFirst() { programApplication(); }
};

class CanvasEditor : private ApplicationFirst, public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!chartDocument)
            chartDocument = new PanelList;
        margin_ = CH_LMARGIN;
        CH_LMARGIN = 0.0f;
        PanelKind kind;
        kind.typeCode = scriptedKind;
        kind.name = "Scripted";
        kind.zonePanel = true;
        kind.editor = [this](PanelBase& p) { return std::make_unique<ScriptedEditor>(p, seen); };
        registerPanelKind(kind);
        kind.typeCode = kindWithoutEditor;
        kind.editor = nullptr;
        registerPanelKind(kind);

        frame = std::make_unique<zAppFrame>(nullptr, "Canvas");
        canvas = new MainPane1(frame.get(), 0);
        frame->setClient(canvas);
        canvas->setBackgroundColor(zColor(255, 255, 255));
        frame->setGeometry({0, 0, 640, 480});
        frame->show();
        zApp::processEvents();
        canvas->dataMode = 1;
        for (int type : {scriptedKind, kindWithoutEditor}) {
            auto* panel = new TitledPanel(type == scriptedKind ? 10.0f : 50.0f, 0.0f, 30.0f, 120.0f, "Zones", type);
            panel->zonePanel = 1;
            chartDocument->push(panel);
        }
        chartDocument->computeExtents(chartWidth, chartHeight);
        canvas->invalidate();
        canvas->paintNow();
    }
    void TearDown() override
    {
        ScriptedEditor::onPress = nullptr;
        ScriptedEditor::marksAt = nullptr;
        setPopupDriver(nullptr);
        chartDocument->clear();
        frame.reset();
        clearPanelKinds();
        CH_LMARGIN = margin_;
    }

    void press(float x, float y, int button = 1) const { mouse.press(x, y, button); }
    void move(float x, float y) const { mouse.move(x, y); }
    void release(float x, float y) const { mouse.release(x, y); }
    // The pixels of the canvas over a stretch of the scripted column.
    std::vector<zColor> column()
    {
        zApp::processEvents();
        std::vector<zColor> seen;
        for (float y = 40.0f; y <= 80.0f; y += 0.3f)
            for (float x : {15.0f, 20.0f, 25.0f}) {
                const zPoint p = canvas->display()->lpToDp({int(x * 10), int(y * 10)});
                seen.push_back(zWindowPixel(canvas, p.x, p.y));
            }
        return seen;
    }

    Seen seen;
    ScriptedMessages boxes;
    std::unique_ptr<zAppFrame> frame;
    MainPane1* canvas = nullptr;
    CanvasMouse mouse{canvas};

private:
    float margin_ = 0.0f;
};

TEST_F(CanvasEditor, TheKindsEditorTakesTheMouseAndTheCanvasCarriesOutItsAnswers)
{
    ScriptedEditor::onPress = [] {
        EditAnswer a;
        a.message = "Pressed";
        a.caption = "Scripted";
        return a;
    };
    // A sketch that grows, then a band that replaces itself as it follows the mouse.
    ScriptedEditor::marksAt = [](const EditEvent& e) {
        std::vector<EditLine> marks;
        if (e.y < 60.0f)
            marks = {{15, 40, 25, 40}, {15, 40, 20, e.y}};
        else
            marks = {{15, 40, 25, e.y, 0.5f}};
        return marks;
    };
    const std::vector<zColor> before = column();
    press(20.0f, 40.0f);
    ASSERT_EQ(seen.presses.size(), 1u);
    EXPECT_NEAR(seen.presses[0].x, 20.0f, 0.3f);
    EXPECT_NEAR(seen.presses[0].y, 40.0f, 0.3f);
    EXPECT_EQ(seen.presses[0].button, EDIT_LEFT);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Pressed"});
    EXPECT_EQ(boxes.shown().back().title, "Scripted");
    ASSERT_NE(canvas->editor(), nullptr);
    EXPECT_TRUE(canvas->editor()->dragging());

    move(20.0f, 50.0f);
    EXPECT_EQ(canvas->dataEdit.readout, "at 50");
    EXPECT_NE(column(), before) << "the sketch shows";
    move(20.0f, 70.0f);
    move(20.0f, 75.0f);
    ASSERT_EQ(seen.moves.size(), 3u);
    release(20.0f, 75.0f);
    EXPECT_EQ(seen.releases.size(), 1u);
    EXPECT_FALSE(canvas->editor()->dragging());
    move(20.0f, 200.0f);   // the guide line away from the stretch
    EXPECT_EQ(column(), before) << "the marks leave nothing behind";
    move(20.0f, 60.0f);
    EXPECT_EQ(seen.moves.size(), 3u) << "no drag, no move for the editor";
}

TEST_F(CanvasEditor, QuestionsMenusAndKindsWithoutAnEditor)
{
    // The menu is the editor's.
    bool intervalMenu = false;
    setPopupDriver([&](zPopupMenu& menu, int, int) {
        intervalMenu = menu.hasItem(IDM_INTERVAL_CORRELATE_TOP);
        return 0;
    });
    press(20.0f, 40.0f, 2);
    EXPECT_TRUE(intervalMenu);

    // A Yes hands the command back; a No does not.
    boxes.answer(IDNO);
    EXPECT_EQ(canvas->editorCommand(IDM_INTERVAL_EDIT), 1);
    boxes.answer(IDYES);
    EXPECT_EQ(canvas->editorCommand(IDM_INTERVAL_EDIT), 1);
    EXPECT_EQ(seen.confirmed, std::vector<int>{IDM_INTERVAL_EDIT});
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "Really?");
    EXPECT_EQ(boxes.shown()[0].style, MB_YESNO | MB_ICONQUESTION);

    // A zone column of a kind without an editor: selected, nothing edited.
    const std::size_t presses = seen.presses.size();
    press(60.0f, 40.0f);
    EXPECT_EQ(chartDocument->selectedPanel()->typeCode, kindWithoutEditor);
    EXPECT_EQ(seen.presses.size(), presses);
    EXPECT_EQ(canvas->editorCommand(IDM_INTERVAL_EDIT), 0);
}

} // namespace
