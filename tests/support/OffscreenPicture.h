#pragma once

// An offscreen RGBA picture and the one program that draws into it, for tests that draw with GL
// calls of their own under a window's context. Release it before the window closes: GL objects
// cannot be deleted without their context.

#include <epoxy/gl.h>

#include <utility>
#include <vector>

class OffscreenPicture {
public:
    // Links the program and makes the picture, bound and filling the viewport. False when the
    // program does not link or the picture cannot be drawn into.
    bool Create(int pictureWidth, int pictureHeight, const char* vertexSource,
                const char* fragmentSource) {
        width = pictureWidth;
        height = pictureHeight;
        program = glCreateProgram();
        for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vertexSource},
                                    std::pair{GL_FRAGMENT_SHADER, fragmentSource}}) {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);  // goes with the program
        }
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);

        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &target);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glViewport(0, 0, width, height);
        return linked && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    void Release() {
        glDeleteFramebuffers(1, &target);
        glDeleteTextures(1, &colour);
        glDeleteProgram(program);
        target = colour = program = 0;
    }

    // Binds the picture and clears it to white.
    void ClearWhite() const {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The picture's pixels, RGBA, bottom row first.
    std::vector<unsigned char> Read() const {
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    GLuint Program() const { return program; }

private:
    int width = 0, height = 0;
    GLuint program = 0, colour = 0, target = 0;
};
