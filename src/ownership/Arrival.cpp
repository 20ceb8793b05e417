#include "ownership/Arrival.h"

#include "host/Services.h"
#include "ownership/Boarding.h"

namespace rodovia {

void Arrival::onStart() {
  const std::string& driven = services().arrivedDriving();
  std::int64_t chosen = 0;
  bool driving = false;
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(Cars.size()); ++i)
    if (!driven.empty() && Cars[i].name() == driven) {
      chosen = i;
      driving = true;
    }
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(Cars.size()); ++i)
    Cars[i].setActive(i == chosen);
  if (driving) Cars[chosen].getComponent<UnlockVehicle>().Unlock();
}

}  // namespace rodovia
