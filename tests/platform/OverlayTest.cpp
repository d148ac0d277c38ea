// The developer overlay: lines typed into it run on the engine console, and its inspector draws
// every kind of reflected field of a selected object.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "engine/console/Console.h"
#include "engine/console/Overlay.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

TEST(OverlayTest, TypedLinesRunAndEveryOutputIsKept) {
    Engine engine;
    engine.CreateObject("Lamp")->AddComponent<Light>();
    Console console(engine);
    std::vector<std::string> passedOn;
    console.output = [&](const std::string& s) { passedOn.push_back(s); };
    {
        Overlay overlay(engine, console);
        overlay.Submit("set Lamp:Light.intensity 2.5");
        overlay.Submit("get Lamp:Light.intensity");
        overlay.Submit("get Nobody:Light.intensity");
        std::vector<std::string> shown(overlay.output().begin(), overlay.output().end());
        ASSERT_EQ(shown.size(), 5u);
        EXPECT_EQ(shown[0], "> set Lamp:Light.intensity 2.5");
        EXPECT_EQ(shown[2], "Lamp:Light.intensity = 2.5");
        EXPECT_EQ(shown[3], "> get Nobody:Light.intensity");
        EXPECT_EQ(shown[4].rfind("FAILED", 0), 0u) << shown[4];
        EXPECT_EQ(console.failures(), 1);
        // What the console printed still reaches the output it had before.
        ASSERT_EQ(passedOn.size(), 2u);
        EXPECT_EQ(passedOn[0], "Lamp:Light.intensity = 2.5");
    }
    console.Print("after the overlay");
    EXPECT_EQ(passedOn.back(), "after the overlay");
}

TEST(OverlayTest, InspectorDrawsEveryFieldKind) {
    Engine engine;
    GameObject* g = engine.CreateObject("Camera");
    engine.CreateObject("Child", g);
    g->AddComponent<Camera>();                            // floats, enums, vectors, colours, ints
    g->AddComponent<ImageEffect>();
    g->AddComponent<MeshRenderer>()->SetColor(Color(1, 0, 0));   // assets, lists of assets, bools
    g->AddComponent<LineRenderer>()->SetPositions({Vec3(0), Vec3(1)});
    Console console(engine);
    Overlay overlay(engine, console);

    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 720);
    io.DeltaTime = 1.0f / 60;
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    auto frame = [&] {
        ImGui::NewFrame();
        overlay.Draw("status line");
        ImGui::Render();
        return ImGui::GetDrawData()->TotalVtxCount;
    };
    EXPECT_EQ(frame(), 0);   // closed: nothing
    overlay.SetOpen(true);
    int empty = frame();
    overlay.Select(g);
    frame();
    int selected = frame();
    EXPECT_GT(empty, 0);
    EXPECT_GT(selected, empty);   // the object's fields are listed
    ImGui::DestroyContext(context);
}

}  // namespace

// Opening the overlay puts the keyboard in its command line, every time it opens.
TEST(OverlayTest, TheCommandLineHasTheKeyboardWhenTheOverlayOpens) {
    Engine engine;
    Console console(engine);
    Overlay overlay(engine, console);
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 720);
    io.DeltaTime = 1.0f / 60;
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    auto frames = [&](int n) {
        for (int k = 0; k < n; ++k) {
            ImGui::NewFrame();
            overlay.Draw("status line");
            ImGui::Render();
        }
        return io.WantTextInput;
    };
    for (int round = 0; round < 3; ++round) {
        overlay.Toggle();
        EXPECT_TRUE(frames(3)) << "opening " << round;
        // The player clicks elsewhere (into the inspector): the line lets go of the keyboard.
        ImGui::ClearActiveID();
        EXPECT_FALSE(frames(2));   // what a frame wants is known at the next one
        overlay.Toggle();
        EXPECT_FALSE(frames(2));
    }
    ImGui::DestroyContext(context);
}
