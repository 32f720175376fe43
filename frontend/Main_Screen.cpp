#include "frontend/Main_Screen.h"

qv::Scene* Main_Screen::scene() {
  qv::Scene* scene = qv::Scene::create();
  scene->addChild(Main_Screen::create());
  return scene;
}

bool Main_Screen::init() {
  if (!qv::Layer::init()) return false;
  qv::log("Main_Screen placeholder");
  return true;
}
