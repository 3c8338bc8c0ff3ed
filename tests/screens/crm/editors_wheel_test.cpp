// The CRM's editors under a turning wheel: no drop-down, spin box or time field of the lead, client,
// deal, task, project or developer editor takes a turn without the focus, so no field moves.
#include "screens/crm/clients/client_editor.h"
#include "screens/crm/crm_screen_support.h"
#include "screens/crm/deals/deal_editor.h"
#include "screens/crm/leads/lead_editor.h"
#include "screens/crm/projects/project_editors.h"
#include "screens/crm/tasks/task_editor.h"
#include "screens/form_wheel_check.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using crm_screen_tests::CrmScreenFixture;

class CrmEditorsWheelTest : public CrmScreenFixture {
protected:
    CrmEditorsWheelTest() {
        backend.respondJson("GET", "/api/crm/leads", 200, R"([{"id":1,"name":"Sara Khan"},{"id":2,"name":"Ali"}])");
        backend.respondJson("GET", "/api/crm/clients", 200, R"([{"id":3,"name":"Omar Client"}])");
        backend.respondJson("GET", "/api/crm/developers", 200, R"([{"id":7,"name":"Emaar"}])");
        backend.respondJson("GET", "/api/crm/projects", 200, R"([{"id":9,"name":"Creek Vista","developer_id":7}])");
    }
};

TEST_F(CrmEditorsWheelTest, TheWheelOverEveryEditorChangesNoField) {
    load();
    std::vector<std::pair<const char*, std::unique_ptr<QWidget>>> editors;
    editors.emplace_back("lead", std::make_unique<LeadEditor>(*state, std::nullopt));
    editors.emplace_back("client", std::make_unique<ClientEditor>(*state, std::nullopt));
    editors.emplace_back("deal", std::make_unique<DealEditor>(*state, std::nullopt));
    editors.emplace_back("task", std::make_unique<TaskEditor>(*state, std::nullopt));
    editors.emplace_back("project", std::make_unique<ProjectEditor>(*state, std::nullopt, std::nullopt, std::nullopt));
    editors.emplace_back("developer", std::make_unique<DeveloperEditor>(*state, std::nullopt, std::nullopt));
    int controls = 0;
    for (auto& [kind, editor] : editors) {
        editor->resize(720, 900);
        editor->show();
        QApplication::processEvents();
        const form_wheel::Report report = form_wheel::turnWheelOverEveryControl(editor.get());
        controls += report.controls;
        EXPECT_TRUE(report.moved.isEmpty()) << kind << ": " << report.moved.join(u'\n').toStdString();
        EXPECT_TRUE(report.wheelFocus.isEmpty()) << kind << ": " << report.wheelFocus.join(u'\n').toStdString();
    }
    // The lead editor's drop-downs (stage, source, assignee) at least.
    EXPECT_GE(controls, 3);
}

}  // namespace
