#pragma once
// The scene's sun (two directional lights) and fog, made from a 3D run's settings, and the
// sky built over the height grid with the run's sky settings.
#include <functional>
#include <string>

namespace osg {
class Fog;
class Geode;
class Node;
class StateSet;
}  // namespace osg
class QvSceneData;
class QVHeightGrid;

// The fog of the run's fog mode (1 EXP, 2 EXP2, 3 LINEAR), null for mode 0. The caller
// takes the first reference.
osg::Fog* CreateFog(const QvSceneData& run);
// The sun's light group, switching lights 0 and 1 on in the state set; without a specular
// share the group turns with the viewer's heading (degrees, from the function when given).
osg::Node* CreateSun(const QvSceneData& run, osg::StateSet* state,
                     std::function<double()> heading = {});
// The sky dome over the grid with the run's sky; image path from the project folder.
osg::Geode* CreateSky(const QvSceneData& run, const QVHeightGrid* grid,
                      const std::string& projectFolder);
