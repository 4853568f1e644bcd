/*
 * Stands in for the hot-update layer so that windows named in a table are made as C++ test classes
 * which note their hooks. The constructor plugs in the factory, packages the templates, starts the
 * client and loads the table; from then on, opening a window reaches TestHotfix with a class name.
 * The windows, the views and the fake layer write to one process-wide Notes, and the fixture's
 * static functions read it, fill in scripts and empty its lists.
 */
#include "support/WindowFixture.h"

#include <fmt/format.h>

#include "engine/base/ProcessWide.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "net/XProto.h"
#include "support/Battles.h"
#include "support/Tables.h"

namespace Zorlo::Testing {

namespace {

constexpr std::string_view kPrefix = "ZHotfix.";

struct Notes {
    Trace steps;
    XMap<std::string, WindowScript> scripts;
    std::vector<std::string> invokes;
    std::function<void(const std::string&)> onInvoke;
};

// One instance for the process, because the windows and the fake layer are made by name and hold
// no link to the fixture.
Notes& State() { return ProcessWide<Notes>(); }

/// Makes TestWindow for every class name that the table names, and TestView for each with "View" appended;
/// "WndBare" has no view, "WndMissing" is no class at all, and "WndBroken" fails as it is made: the
/// interpreter's two ways of failing.
class TestHotfix final : public IHotfixImpl {
public:
    std::any CreateInstance(std::string_view, HotArgs) override { return {}; }

    std::shared_ptr<void> CreateInstance(std::string_view typeName, const HotType& type) override {
        std::string name(typeName);
        // A name is accepted with or without the prefix, and the notes show it without.
        if (name.starts_with(kPrefix))
            name.erase(0, kPrefix.size());
        if (name == "WndMissing")
            throw HotClassMissing("no class " + name);
        if (name == "WndBroken")
            throw std::runtime_error("its constructor failed");
        // Must come before the general "View" case, which would otherwise make a view for this
        // name too.
        if (name == "WndBareView")
            return nullptr;
        if (name.ends_with("View")) {
            // The caller gets an untyped pointer, so asking for a view as some other type fails
            // here and not at a later wrong cast.
            if (type.type != typeid(WindowView))
                throw CastError(name + " is a view");
            // The view keeps its window's name: "WndAView" becomes "WndA", and its hooks add
            // "View" again when they are noted.
            return std::make_shared<TestView>(name.substr(0, name.size() - 4));
        }
        if (type.type != typeid(WindowBase))
            throw CastError(name + " is a window");
        // Converted to the base before its type is lost, because the caller asked for a WindowBase
        // and will read the untyped pointer as one.
        return std::static_pointer_cast<WindowBase>(std::make_shared<TestWindow>(name));
    }

    std::any Invoke(std::string_view type, std::string_view method, const std::any&, HotArgs args) override {
        std::string call = fmt::format("{}.{}", type, method);
        for (const std::any& arg : args) {
            // The match is on the exact type held: a std::string is written out, while a string
            // literal or a number shows as "?". An empty value shows as "null", and an empty
            // callback as "none".
            if (const auto* text = std::any_cast<std::string>(&arg))
                call += " " + *text;
            else if (const auto* warning = std::any_cast<WarningType>(&arg))
                call += " " + EnumName(*warning);
            else if (const auto* callback = std::any_cast<Delegate<void(WarningResult)>>(&arg))
                call += *callback ? " callback" : " none";
            else
                call += arg.has_value() ? " ?" : " null";
        }
        // Stored before the listener runs, and the listener gets the local copy, so it may take
        // the list or cause further calls without spoiling its own argument.
        State().invokes.push_back(call);
        if (State().onInvoke)
            State().onInvoke(call);
        return {};
    }

    void LoadHotFixAssembly() override {}
    void Destroy() override {}
    std::shared_ptr<void> Cast(const std::any&, const std::type_info&) const override { return nullptr; }
};

void Note(std::string step) { State().steps.push_back(std::move(step)); }

/// A window: a rectangle with a panel that holds a title.
constexpr const char* kWindowTemplate = R"({"transform": {"type": "RectTransform"}, "children": [
    {"name": "Panel", "transform": {"type": "RectTransform"}, "children": [
        {"name": "Title", "transform": {"type": "RectTransform"}}]}]})";
constexpr const char* kMaskTemplate = R"({"transform": {"type": "RectTransform"},
    "components": [{"type": "Image"}, {"type": "Button"}]})";

}  // namespace

void TestWindow::Hook(const std::string& hook) const { Note(m_className + "." + hook); }

void TestWindow::OnCreated(Handle<Engine::SceneObject> go, const std::string& windowClassName) {
    // Noted ahead of the base class's work, so that any hooks which that work runs are listed
    // after it.
    Hook("OnCreated");
    WindowBase::OnCreated(go, windowClassName);
}

void TestWindow::OnParams(const std::any& openParam) {
    // Only an int is shown by value: 5 gives "OnParams 5", another type "OnParams ?", and no
    // parameter plain "OnParams".
    if (const auto* number = std::any_cast<int>(&openParam))
        Hook("OnParams " + std::to_string(*number));
    else
        Hook(openParam.has_value() ? "OnParams ?" : "OnParams");
}

void TestWindow::OnOpen() {
    Hook("OnOpen");
    // The script is looked up at each opening, so a test can set or change it after the window was
    // made. It runs after the note, and what it causes is listed later.
    if (const WindowScript* script = State().scripts.Find(m_className); script && script->onOpen)
        script->onOpen(*this);
}

void TestWindow::OnClose() {
    Hook("OnClose");
    if (const WindowScript* script = State().scripts.Find(m_className); script && script->onClose)
        script->onClose(*this);
}

void TestView::OnInitCtrl() { Note(m_className + "View.OnInitCtrl"); }
void TestView::OnDestroy() { Note(m_className + "View.OnDestroy"); }

// The ids are those of the fixture's constants. Rows 2030 to 2032 name the classes that TestHotfix
// treats specially: no class, no view, and a constructor that throws.
std::string WindowTest::WindowRows() {
    return R"(CfgWindowDataList: [
        {Id: 2001 TemplateName: "ui/Window" WindowType: 2 ClassName: "WndA"},
        {Id: 2002 TemplateName: "ui/Window" WindowType: 3 ClassName: "WndB"},
        {Id: 2003 TemplateName: "ui/Window" WindowType: 2 ClassName: "WndC"},
        {Id: 2004 TemplateName: "ui/Window" WindowType: 4 ClassName: "WndHider" HideScene: 1},
        {Id: 2005 TemplateName: "ui/Window" WindowType: 3 ClassName: "WndStackedHider" HideScene: 1},
        {Id: 2010 TemplateName: "ui/Window" WindowType: 4 ClassName: "WndMasked" MaskType: MaskBg MaskAlpha: 51
         EnableMaskClick: 1},
        {Id: 2011 TemplateName: "ui/Window" WindowType: 4 ClassName: "WndMaskedDeaf" MaskType: MaskBg
         EnableMaskClick: 2},
        {Id: 2020 TemplateName: "ui/Window" WindowType: 4 ClassName: "WndTicker"},
        {Id: 2030 TemplateName: "ui/Window" WindowType: 2 ClassName: "WndMissing"},
        {Id: 2031 TemplateName: "ui/Window" WindowType: 2 ClassName: "WndBare"},
        {Id: 2032 TemplateName: "ui/Window" WindowType: 2 ClassName: "WndBroken"},
        {Id: 1009 TemplateName: "ui/Window" WindowType: 7 ClassName: "WndCushion"},
        {Id: 1012 TemplateName: "ui/Window" WindowType: 7 ClassName: "WndGM"},
        {Id: 1015 TemplateName: "ui/Window" WindowType: 7 ClassName: "WndDownload"},
        {Id: 1101 TemplateName: "ui/Window" WindowType: 2 ClassName: "WndMain"}])";
}

WindowTest::WindowTest() : WindowTest(Action()) {}

WindowTest::WindowTest(const Action& packageMore) {
    XProto::InitOldProtos();
    TracedBattleTest::PlugInParts();
    // Set before the manager is asked to load, so that the test layer is what it finds.
    HotfixMgr::SetImplFactory([] { return std::unique_ptr<IHotfixImpl>(std::make_unique<TestHotfix>()); });
    XInterface::HotfixMgr().LoadHotFixAssembly();
    // The table names a template without its extension: "ui/Window" there is "ui/Window.template"
    // here.
    Package("windows.asset", {{"ui/Window.template", kWindowTemplate},
                              {"WndWarning.template", kWindowTemplate},
                              {"CommonMask.template", kMaskTemplate}});
    // The default constructor passes an empty action, which is skipped.
    if (packageMore)
        packageMore();
    Start();
    LoadConfig(WindowRows());
    ColdWindow::Init();
}

// The trace is taken and dropped, so that this battle's entries do not show up in the next test's.
WindowTest::~WindowTest() { TracedBattleTest::TakeTrace(); }

Trace WindowTest::Steps() { return std::exchange(State().steps, {}); }

// Takes the whole trace and keeps only the trigger entries. The others are lost, so a test that
// needs them has to take the trace itself first.
Trace WindowTest::TutorialTold() {
    Trace told;
    for (const std::string& step : TracedBattleTest::TakeTrace()) {
        if (step.starts_with("triggers.DoTrigger"))
            told.push_back(step);
    }
    return told;
}

// Adds an empty script if the class has none yet. Scripts go by class name, so windows of the same
// class share one.
WindowScript& WindowTest::ScriptOf(const std::string& className) {
    return State().scripts.GetOrAdd(className);
}

std::vector<std::string> WindowTest::HotInvokes() { return std::exchange(State().invokes, {}); }

void WindowTest::OnHotInvoke(std::function<void(const std::string&)> onInvoke) {
    State().onInvoke = std::move(onInvoke);
}

}  // namespace Zorlo::Testing
