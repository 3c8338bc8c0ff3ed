/*
 * Keeps one process-wide set of openers in a function-local static, empty until set replaces it
 * whole; get returns a reference.
 */
#include "screens/listings/listings_openers.h"

namespace {

ZeltoListingsOpeners& listingsOpenersStore() {
    static ZeltoListingsOpeners openers;
    return openers;
}

}  // namespace

namespace listings_openers {

void set(ZeltoListingsOpeners openers) { listingsOpenersStore() = std::move(openers); }

const ZeltoListingsOpeners& get() { return listingsOpenersStore(); }

}  // namespace listings_openers
