#pragma once

#include <random>

namespace services {

// Chance for the exam draw and the record tags; tests use a fixed sequence.
class Random {
public:
    virtual ~Random() = default;
    // A whole number in [low, high], every value equally likely.
    virtual int between(int low, int high) = 0;
};

class SystemRandom : public Random {
public:
    SystemRandom() : engine_(std::random_device{}()) {}
    int between(int low, int high) override {
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }

private:
    std::mt19937 engine_;
};

}  // namespace services
