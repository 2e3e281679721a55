/*
 * Creates a particle node that keeps the file as its picture name.
 */
#include "engine/ui/ParticleNode.h"

namespace engine {

ParticleNode* ParticleNode::create(const std::string& file) {
    ParticleNode* p = create();
    p->setPictureName(file);
    return p;
}

}  // namespace engine
