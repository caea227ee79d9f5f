#pragma once
// A linked GL shader program with cached uniform locations. Needs a current
// GL context; its sources carry no #version line, the context's GlDialect
// prefix goes in front. Compile and link errors are logged with the
// program's name.

#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool ok() const { return m_program != 0; }
    void Use() const;

    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, const glm::vec3& v);
    void Set(const char* uniform, const glm::vec4& v);
    void Set(const char* uniform, const glm::mat4& m);

private:
    int Location(const char* uniform);

    unsigned m_program = 0;
    std::unordered_map<std::string, int> m_locations;
};

}  // namespace engine
