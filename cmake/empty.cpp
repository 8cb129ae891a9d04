// Placeholder so the IDE library is never empty.
