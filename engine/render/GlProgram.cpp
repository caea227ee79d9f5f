#include "engine/render/GlProgram.h"

#include <cstring>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlDialect.h"

namespace engine {
namespace {

const char* stage_name(GLenum type) { return type == GL_VERTEX_SHADER ? "vertex" : "fragment"; }

// Compiles `source` behind the dialect's prefix, which alone says the version.
GLuint compile_shader(const std::string& name, const GlDialect& dialect, GLenum type, const char* source) {
    if (std::strstr(source, "#version")) {
        Debug::LogError(fmt::format("GL: {} {} shader has a #version line of its own; the GL dialect gives it", name,
                                    stage_name(type)));
        return 0;
    }
    GLuint shader = glCreateShader(type);
    const char* parts[] = {dialect.shaderPrefix(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Debug::LogError(fmt::format("GL: {} {} shader does not compile as {}: {}", name, stage_name(type),
                                    dialect.name(), log));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (m_program) glDeleteProgram(m_program);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    const GlDialect dialect = GlDialect::Current();
    GLuint vs = compile_shader(name, dialect, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile_shader(name, dialect, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Debug::LogError(fmt::format("GL: {} program does not link: {}", name, log));
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    return true;
}

void GlProgram::Use() const { glUseProgram(m_program); }

int GlProgram::Location(const char* uniform) {
    auto it = m_locations.find(uniform);
    if (it != m_locations.end()) return it->second;
    int loc = glGetUniformLocation(m_program, uniform);
    m_locations.emplace(uniform, loc);
    return loc;
}

void GlProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void GlProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void GlProgram::Set(const char* u, const glm::vec3& v) { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::vec4& v) { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine
