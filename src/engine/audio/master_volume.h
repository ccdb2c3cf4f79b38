#pragma once
// The global output volume, 0 to 1, kept for the whole run across scene
// changes. The audio device (when there is one) scales its mix by it.

namespace vm {

class MasterVolume {
public:
    static float get();
    static void set(float volume);
};

}  // namespace vm
