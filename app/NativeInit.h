#pragma once
// The renderer's native initialisation, which every host calls each time its GL surface is created:
// the first call starts the game, later ones (a re-created surface) only tell the game it is back.

#include <memory>

#include "engine/director/GLView.h"

// The frame size is in pixels.
void nativeInit(int width, int height);

// The view the first initialisation made, until the launch attaches it to the director.
std::unique_ptr<qv::GLView> takeSharedGLView();

// The version JNI_OnLoad reports (1.4), after handing the Java VM to the engine's Java-call service.
int onJavaVMLoaded(void* javaVM);
