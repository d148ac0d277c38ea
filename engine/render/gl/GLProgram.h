#pragma once
// A linked GLSL program with its uniform locations looked up once by name.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

namespace eng::gl {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False with the compiler's or linker's message. `defines` ("#define X\n" lines) go into both.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error,
               const std::string& defines = "");
    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    GLint Loc(const char* uniform);
    void Set(const char* u, int v) { glUniform1i(Loc(u), v); }
    void Set(const char* u, float v) { glUniform1f(Loc(u), v); }
    void Set(const char* u, glm::vec2 v) { glUniform2f(Loc(u), v.x, v.y); }
    void Set(const char* u, glm::vec3 v) { glUniform3f(Loc(u), v.x, v.y, v.z); }
    void Set(const char* u, glm::vec4 v) { glUniform4f(Loc(u), v.x, v.y, v.z, v.w); }
    void Set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(Loc(u), 1, GL_FALSE, &m[0][0]); }
    void Set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(Loc(u), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

// The programs of the backend, their sources in GLShaders.cpp.
extern const char* const kMeshVS;
extern const char* const kMeshFS;
extern const char* const kShadowVS;
extern const char* const kShadowFS;
extern const char* const kUnlitVS;      // lines and particles: world positions, colours
extern const char* const kUnlitFS;
extern const char* const kPostVS;       // a full-screen triangle
extern const char* const kPostFS;
extern const char* const kBloomDownFS;  // the glow's quarter-size source
extern const char* const kComposeFS;    // the scene's picture into the window

constexpr int kMaxLights = 8;

}  // namespace eng::gl
