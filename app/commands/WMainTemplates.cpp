// The main window's template commands and the services they use.
#include "app/templates/DMngTemplates.h"
#include "app/templates/DSelectTemplate.h"
#include "app/templates/DTemplate.h"
#include "app/canvas/MainPane1.h"
#include "app/window/WMain.h"
#include "app/window/tbMainMainTools.h"
#include "chart/ChartAside.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/LoadScope.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zMessage.h"

int WMain::openTemplate(zCommandEvt*)
{
    if (confirmDataModified())
        return 1;
    if (!offerToSave("Open Chart"))
        return 1;
    // The dialog's reads are the load's: one that fails refuses the template,
    // and the failure is said once; a dialog over lists it could not read is
    // not shown.
    RefusedOnFailure work;
    DSelectTemplate dialog(this);
    if (work.failed() || !dialog.run() || work.failed())
        return 1;
    const TemplateSelection choice = dialog.values.selection();
    // The open chart stays whole, settings included, until the template is
    // read, its well too: a failed read refuses it all, with one message.
    // The tool bar shows the choice, and stores it, once the template is in.
    ChartAside aside(*chartDocument);
    LoadScope load(LoadScope::WholeOrNothing);
    CH_WELL = choice.wellId;
    CH_SCALE = choice.scale;
    CH_UNITS = choice.units;
    dropHitRectangles();
    double top = 0.0, base = 0.0;
    wellDepthPair(choice.wellId, choice.top, choice.base, top, base);
    CH_TDEPTH = top;
    CH_BDEPTH = base;
    if (load.failed() || !loadTemplate(choice.templateId, -1) || load.failed()) {
        aside.putBack();
        updateChartSize();
        canvas_->invalidate();
        return 1;
    }
    setChartDepths(CH_TDEPTH, CH_BDEPTH, CH_SCALE, CH_WELL);
    std::string project, name;
    chartDocument->getProjectAndName(project, name);
    chartDocument->reset();
    chartDocument->setProjectAndName(project, "");
    updateTitle();
    if (CH_SCALET == 3)
        deriveCorrelationCopies();
    chartDocument->setModified(1);
    return 1;
}

int WMain::saveTemplateAs(zCommandEvt*)
{
    DTemplate dialog(this);
    dialog.run();
    return 1;
}

int WMain::manageTemplates(zCommandEvt*)
{
    DMngTemplates dialog(this);
    dialog.run();
    return 1;
}

int WMain::insertTemplate(zCommandEvt*)
{
    RefusedOnFailure work;
    DSelectTemplate dialog(this);
    dialog.setText("Insert Template");
    if (work.failed() || !dialog.run() || work.failed())
        return 1;
    const int insertAt = chartDocument->insertIndex();
    const TemplateSelection choice = dialog.values.selection();
    // A refused template leaves the chart as it was, settings included; the
    // tool bar shows the choice, and stores it, once the template is in.
    ChartAside aside(*chartDocument, ChartAside::Keep::PanelsInPlace);
    CH_WELL = choice.wellId;
    CH_SCALE = choice.scale;
    CH_UNITS = choice.units;
    double top = 0.0, base = 0.0;
    wellDepthPair(choice.wellId, choice.top, choice.base, top, base);
    CH_TDEPTH = top;
    CH_BDEPTH = base;
    if (!loadTemplate(choice.templateId, insertAt)) {
        aside.putBack();
        return 1;
    }
    setChartDepths(CH_TDEPTH, CH_BDEPTH, CH_SCALE, CH_WELL);
    chartDocument->setModified(1);
    return 1;
}

