// Commands go view -> document -> MDI client -> document manager ->
// application; the first that handles a command wins, and a command that no
// target answers for is disabled.
#include <gtest/gtest.h>

#include "platform/framework/command_route.h"

namespace {

class Target : public TEventHandler {
public:
    Target(std::string name, std::vector<std::string>& log, std::vector<unsigned> handles)
        : name_(std::move(name)), log_(log), handles_(std::move(handles)) {}

    bool EvCommand(unsigned id) override {
        log_.push_back(name_ + ":" + std::to_string(id));
        return Handles(id);
    }
    bool EvCommandEnable(TCommandEnabler& ce) override {
        log_.push_back(name_ + "?" + std::to_string(ce.GetId()));
        if (!Handles(ce.GetId())) return false;
        ce.Enable(ce.GetId() != 99);  // 99: handled, but disabled
        return true;
    }

private:
    bool Handles(unsigned id) const {
        return std::find(handles_.begin(), handles_.end(), id) != handles_.end();
    }
    std::string name_;
    std::vector<std::string>& log_;
    std::vector<unsigned> handles_;
};

TEST(CommandRoute, TheFirstHandlerWinsInRouteOrder) {
    std::vector<std::string> log;
    Target view("view", log, {1});
    Target doc("doc", log, {1, 2});
    Target client("client", log, {2, 3});
    Target app("app", log, {1, 2, 3, 4});
    const TCommandRoute route{&view, &doc, nullptr, &client, &app};

    EXPECT_TRUE(route.Dispatch(1));
    EXPECT_TRUE(route.Dispatch(2));
    EXPECT_TRUE(route.Dispatch(4));
    EXPECT_FALSE(route.Dispatch(5));
    EXPECT_EQ(log, (std::vector<std::string>{"view:1",                                //
                                             "view:2", "doc:2",                       //
                                             "view:4", "doc:4", "client:4", "app:4",  //
                                             "view:5", "doc:5", "client:5", "app:5"}));
}

TEST(CommandRoute, EnablersFollowTheSameRouteAndUnansweredMeansDisabled) {
    std::vector<std::string> log;
    Target view("view", log, {99});
    Target doc("doc", log, {3});
    Target app("app", log, {3, 99, 7});
    const TCommandRoute route{&view, &doc, &app};

    EXPECT_TRUE(route.IsEnabled(3));    // the document answers before the app
    EXPECT_FALSE(route.IsEnabled(99));  // the view disables it; the app is not asked
    EXPECT_TRUE(route.IsEnabled(7));
    EXPECT_FALSE(route.IsEnabled(8));                                     // nobody answers
    EXPECT_EQ(log, (std::vector<std::string>{"view?3", "doc?3",           //
                                             "view?99",                   //
                                             "view?7", "doc?7", "app?7",  //
                                             "view?8", "doc?8", "app?8"}));
}

TEST(CommandRoute, AnEnablerAnsweredWithoutReturningTrueStillStops) {
    // A target that calls Enable but forgets to return true has answered.
    class Sloppy : public TEventHandler {
    public:
        bool EvCommandEnable(TCommandEnabler& ce) override {
            ce.Enable(false);
            return false;
        }
    } sloppy;
    std::vector<std::string> log;
    Target app("app", log, {5});
    EXPECT_FALSE(TCommandRoute({&sloppy, &app}).IsEnabled(5));
    EXPECT_TRUE(log.empty());
}

}  // namespace
