#include "engine/core/Log.h"

int main() {
  engine::Log::Info("Tidepool");
  return 0;
}
