// Keeps the SDL backend library non-empty for CMake while its sources are listed by glob.
namespace bh {
int sdlBackendAnchor = 0;
}
