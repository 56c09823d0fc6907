/*
 * Stores the state before announcing it, so slots reading Acquiring() see the new value.
 */
#include "scope/intake/acquisitionstate.h"

void TAcquisitionState::SetAcquiring(bool acquiring) {
    FAcquiring = acquiring;
    emit acquiringChanged(acquiring);
}
