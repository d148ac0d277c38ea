// The resident memory no windowed build of the game can go below: an SDL2 window with the
// game's OpenGL 3.3 core context (the same attributes as engine/platform/Window.cpp) that only
// clears and swaps. Under Mesa's llvmpipe this is the driver, LLVM and the window system alone.
//   gl_floor [--frames N] [--size WxH] [--program]
// --program also compiles and draws one small shader program, to show what a first JIT costs.
// Prints the resident set after the window, after the first frame and at the end, in MB.
#include <SDL.h>
#include <epoxy/gl.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double ResidentMB() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

GLuint Shader(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) std::fprintf(stderr, "gl_floor: a shader did not compile\n");
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 60, w = 1280, h = 720;
    bool program = false, hold = false;   // --hold: wait for a line on stdin before closing (to read smaps)
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &w, &h);
        else if (!std::strcmp(argv[i], "--program")) program = true;
        else if (!std::strcmp(argv[i], "--hold")) hold = true;
        else {
            std::fprintf(stderr, "usage: gl_floor [--frames N] [--size WxH] [--program] [--hold]\n");
            return 2;
        }
    }
    double start = ResidentMB();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("gl_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    double window_mb = ResidentMB();
    GLuint vao = 0, prog = 0;
    if (program) {
        prog = glCreateProgram();
        glAttachShader(prog, Shader(GL_VERTEX_SHADER,
                                    "#version 330 core\nvoid main(){vec2 p=vec2(gl_VertexID&1,gl_VertexID>>1)*4.0-1.0;"
                                    "gl_Position=vec4(p,0,1);}"));
        glAttachShader(prog, Shader(GL_FRAGMENT_SHADER,
                                    "#version 330 core\nout vec4 c;void main(){c=vec4(gl_FragCoord.xy/1280.0,0.5,1);}"));
        glLinkProgram(prog);
        glGenVertexArrays(1, &vao);
    }
    double first_mb = 0;
    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        glViewport(0, 0, w, h);
        glClearColor(0.1f, 0.1f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (program) {
            glUseProgram(prog);
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        SDL_GL_SwapWindow(window);
        if (f == 0) first_mb = ResidentMB();
    }
    std::printf("gl_floor %dx%d%s: resident %.1f MB at start, %.1f MB with the window and context, %.1f MB after "
                "the first frame, %.1f MB after %d frames\n",
                w, h, program ? " (one program)" : "", start, window_mb, first_mb, ResidentMB(), frames);
    std::fflush(stdout);
    if (hold) std::getchar();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
