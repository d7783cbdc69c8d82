// GoogleTest main for the extraction tests: a QApplication on the offscreen
// platform, one scratch folder as the private temporary directory of the
// whole run (the member folders live in it), the real ARC module and the
// fake LZH module on the module path, and message boxes recorded instead of
// shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "extract_fixture.h"
#include "lsan_suppressions.h"
#include "platform/msgbox.h"

std::vector<platform::MessageBoxCall>* recorded_boxes = nullptr;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TestDir temp;
    setenv("TMPDIR", temp.path().c_str(), 1);
    setenv("CORAX_MODULE_PATH", FAKE_MODULE_DIR ":" ARCSUP_MODULE_DIR, 1);
    std::vector<platform::MessageBoxCall> boxes;
    recorded_boxes = &boxes;
    platform::set_message_box_backend([](const platform::MessageBoxCall& call) {
        recorded_boxes->push_back(call);
        return IDOK;
    });
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
