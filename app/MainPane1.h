#pragma once
// The chart canvas: the main window's client pane. It shows the chart at a
// zoom factor (one screen pixel covers 0.3 x zoom mm of the chart) and
// scrolls over it in whole millimetres.
#include "chart/ChartPainting.h"
#include "platform/zapp/zPane.h"

class MainPane1;
// The program-wide canvas (the main window's).
extern MainPane1* chartCanvas;

class myScroller : public zPaneScroller {
public:
    explicit myScroller(zPane* pane);
    // The ranges come only from MainPane1::updateScrollLimits.
    int initialRange() override { return 0; }
    void moved(zOrientation o) override;
};

class MainPane1 : public zPane {
public:
    MainPane1(zWindow* parent, int paneId);
    ~MainPane1() override;

    float zoom() const { return zoom_; }
    void setZoom(float factor);
    void updateScrollLimits();
    // 10 x chart extent / zoom + 1 in each direction; (1, 1) for an empty chart.
    void getPreferredSize(zDimension& size) const;

    int size(zSizeEvt* e) override;
    int draw(zDrawEvt* e) override;

private:
    float zoom_ = 1.0f;
    myScroller* scroller_ = nullptr;
};
