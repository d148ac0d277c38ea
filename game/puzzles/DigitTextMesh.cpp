/*
 * Builds one child cell per character, with seven box bars in each, and shows a text by switching
 * bars on and off. Awake and SetText both go through Refresh, which first lets Build add the cells
 * still lacking and then applies a bit mask to each cell. Cells are reused and not removed, and
 * their names tie them to positions in the text.
 */
#include "game/puzzles/DigitTextMesh.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

// Segments a..g: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr unsigned char kDigits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr unsigned char kDash = 0x40;

unsigned char SegmentsOf(char c) {
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    if (c == '-') return kDash;
    return 0;
}

}  // namespace

void DigitTextMesh::Awake() { Refresh(); }

void DigitTextMesh::SetText(const std::string& t) {
    text = t;
    Refresh();
}

void DigitTextMesh::Build() {
    // At the default size of 0.1 a character is 0.055 wide, its bars are 0.012 thick, and
    // neighbouring centres lie 0.085 apart.
    const float h = characterSize, w = h * 0.55f, bar = h * 0.12f, pitch = w + h * 0.3f;
    // Centre, size of each of the seven bars within a character cell (local X right, Y up).
    const Vec3 centres[7] = {{0, h / 2, 0}, {w / 2, h / 4, 0}, {w / 2, -h / 4, 0}, {0, -h / 2, 0},
                             {-w / 2, -h / 4, 0}, {-w / 2, h / 4, 0}, {0, 0, 0}};
    const Vec3 horizontal{w, bar, bar}, vertical{bar, h / 2, bar};
    auto box = Mesh::Primitive("Box");
    // built_ counts the cells already made, so a repeated call adds only what a longer text needs.
    while (built_ < text.size()) {
        GameObject* cell = Engine::Current().CreateObject("Char" + std::to_string(built_), &gameObject());
        // Centres the row on the object: three characters at the default size, built together,
        // stand at x -0.085, 0 and 0.085.
        const float x = (float(built_) - float(text.size() - 1) / 2) * pitch;
        cell->transform().SetLocalPosition({x, 0, 0});
        cell->transform().SetLocalRotation(Quat(1, 0, 0, 0));
        for (int s = 0; s < 7; ++s) {
            GameObject* seg = Engine::Current().CreateObject(std::string(1, char('a' + s)), cell);
            seg->transform().SetLocalPosition(centres[s]);
            seg->transform().SetLocalRotation(Quat(1, 0, 0, 0));
            // Bars 0, 3 and 6 (top, bottom, middle) lie across; the other four stand upright.
            seg->transform().SetLocalScale((s == 0 || s == 3 || s == 6) ? horizontal : vertical);
            auto* r = seg->AddComponent<MeshRenderer>();
            r->mesh = MeshRef("Box", box);
            if (material) r->materials = {material};
            r->castShadows = false;
            r->SetColor(color);
            r->SetEmission(color);
        }
        ++built_;
    }
}

void DigitTextMesh::Refresh() {
    Build();
    auto& cells = transform().children();
    for (size_t i = 0; i < cells.size(); ++i) {
        GameObject* cell = cells[i];
        if (!cell->name().starts_with("Char")) continue;
        // Reads the index back from the name Build gave, so "Char12" yields 12; children without
        // the prefix were skipped above.
        const size_t index = size_t(std::stoul(cell->name().substr(4)));
        // Cells past the end of a shorter text get an empty mask and go blank.
        const unsigned char on = index < text.size() ? SegmentsOf(text[index]) : 0;
        auto& segs = cell->transform().children();
        // Bit s switches child s, so Build must create the bars in the order a to g.
        for (size_t s = 0; s < segs.size() && s < 7; ++s) segs[s]->SetActive((on >> s) & 1);
    }
}

ENG_REGISTER(DigitTextMesh)
void DigitTextMesh::Bind(ClassBuilder<DigitTextMesh>& c) {
    c.field("text", &DigitTextMesh::text)
        .field("characterSize", &DigitTextMesh::characterSize)
        .field("color", &DigitTextMesh::color)
        .field("material", &DigitTextMesh::material)
        .op("SetText", &DigitTextMesh::SetText);
}
