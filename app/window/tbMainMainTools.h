#pragma once
// The main window's tool bar: fifteen picture buttons with tool tips, the
// well, depth and size fields, the data-mode read-out, and the display scale
// field that zooms the canvas. Showing the chart settings also writes them
// back as the user's preferences.
#include "platform/zapp/zToolbar.h"

#include <string>
#include <utility>
#include <vector>

class zAppFrame;

class tbMainMainTools : public zToolbar {
public:
    explicit tbMainMainTools(zAppFrame* parent);
    ~tbMainMainTools() override;

    // The display scale field's change notification.
    int zoomChanged();
    // Its update notification: a finished entry that is no scale above 0 is
    // refused and the scale in force shown again.
    int zoomEntered();
    // Sets the display scale value and shows it in its field.
    void setDisplayScale(float value);
    float displayScale() const { return displayScale_; }

    void showChartSettings(double top, double base, double scale, int wellId, int scaleType);
    void showChartSize(float width, float height);
    void setReadout(const std::string& text);
    void clearReadout();
    void setModeText(bool on);

    zStaticText* wellField() const { return well_; }
    zStaticText* depthField() const { return depth_; }
    zStaticText* sizeField() const { return size_; }
    zStaticText* readoutField() const { return readout_; }
    zFloatEdit* scaleField() const { return scale_; }
    const std::vector<zToolButton*>& buttons() const { return buttons_; }

    // The buttons: x position, bitmap, command id; and the tool tips by command id.
    struct Button {
        int x;
        int bitmap;
        int command;
    };
    static const std::vector<Button>& buttonTable();
    static const std::vector<std::pair<int, std::string>>& toolTipTable();

private:
    zToolTipCtrl tips_;
    float displayScale_ = 1.0f;
    float lastColumnWidth_ = 0.0f;
    zStaticText* selection_ = nullptr;
    zStaticText* readout_ = nullptr;
    zStaticText* well_ = nullptr;
    zStaticText* depth_ = nullptr;
    zStaticText* size_ = nullptr;
    zFloatEdit* scale_ = nullptr;
    // The field's last text its picture holds: a key past the picture is dropped.
    std::string heldScaleText_;
    std::vector<zToolButton*> buttons_;
};

// The type character of a well (WELLS.type; 'O' an elevation well).
char wellTypeCharacter(int wellId);
